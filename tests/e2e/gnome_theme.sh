#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2024 The Варнел developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's default desktop: with XDG_CURRENT_DESKTOP=GNOME, Qt loads its GTK platform theme
# (qt6-gtk-platformtheme) and with it GTK's fonts and palette, and would show GTK's own save
# dialog. The program runs there under a session bus of its own, as on a desktop: its window
# keeps its size and its menu bar one row; Shift+F12 shows Qt's own dialog, in Russian, offering
# the nominal with its trailing blank; Enter saves into the user's pictures folder; and the home
# holds that picture and nothing else the program made.
#   gnome_theme.sh <path to the varnel executable>
source "$(dirname "$0")/lib.sh"
e2e_init gnome-theme
copy_program "$1"
# As where the program is installed, there is no picture folder beside it to write into.
rm -rf "$WORK/bin/папка для картинок резисторов"
mkdir -p "$WORK/home/Pictures"
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME XDG_CONFIG_DIRS XDG_DATA_DIRS
before=$(cd "$WORK/home" && find . | sort)
start_xvfb

start_program "$WORK/bin/varnel" dbus-run-session -- env XDG_CURRENT_DESKTOP=GNOME
# The menu bar holds its three items in one row in GTK's fonts: no second row, no extension.
[ "$MB" -lt 40 ] || fail "the menu bar in one row, it is $MB high"

focus_main
key shift+F12
wait_until "$E2E_TIMEOUT" has_other_window || fail "the save dialog after Shift+F12"
dialog=$(other_windows | head -n1)
# Qt's own windows bear the application's name as their class and no GTK role.
class=$(xprop -id "$dialog" WM_CLASS)
[ "$class" = "$(xprop -id "$MAIN" WM_CLASS)" ] || fail "Qt's own save dialog; its window class is $class"
! xprop -id "$dialog" WM_WINDOW_ROLE | grep -q Gtk || fail "Qt's own save dialog, not GTK's"
title=$(xdotool getwindowname "$dialog")
[ "$title" = "Сохранить как" ] || fail "the dialog titled in Russian \"Сохранить как\", it is \"$title\""
clear_clipboard
point_at_other_window
key ctrl+c
wait_until "$E2E_TIMEOUT" clipboard_replaced || fail "the offered name to copy from the dialog's file-name field"
offered=$(clipboard_text)
[ "$offered" = "249 ом 10% " ] || fail "the dialog to offer \"249 ом 10% \", it offers \"$offered\""
key Return
saved="$WORK/home/Pictures/249 ом 10% .bmp"
wait_until "$E2E_TIMEOUT" test -s "$saved" \
    || fail "Enter to save $saved; the home holds: $(cd "$WORK/home" && find . -mindepth 1)"
wait_until "$E2E_TIMEOUT" no_other_window || fail "the save dialog to close after Enter"
[ "$(identify -format '%wx%h' "$saved")" = 632x120 ] || fail "a 632x120 bitmap in $saved"

exit_by_menu
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status 0 after \"Выход\", got $EXIT_STATUS"

# The desktop's own state (GTK's settings folder and the empty data folder GTK makes as it
# starts, dconf's database, the accessibility bus's cache, a session bus's files) is set aside,
# each by name; nothing else may be new.
after=$(cd "$WORK/home" && find . | sort | grep -Ev '^\./(\.config(/gtk-3\.0|/dconf(/user)?)?|\.cache(/at-spi(/.*)?)?|\.dbus(/.*)?|\.local(/share)?)$')
expected=$(printf '%s\n' "$before" "./Pictures/${saved##*/}" | sort)
[ "$after" = "$expected" ] || fail "the home to hold only the saved picture besides the desktop's state; it holds:
$(cd "$WORK/home" && find . | sort)"
echo "PASS: under GNOME's theme, Qt's own save dialog in Russian; the picture saved in the home and nothing else"
