#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2024 The Варнел developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Drives the built program on a private X server, from outside only, as a user would:
# picks colours by keyboard and by mouse in each band-count mode, copies the picture by
# Ctrl+C and by the picture panel's pop-up menu and checks the bands on it, saves it as a
# bitmap, follows two links and leaves through the menu.
# With VARNEL_E2E_WM set (openbox) the same runs under that window manager, and mostly by
# mouse: the picture is also copied and the save dialog opened from the menu, and the dialog
# is driven by clicks. There it also checks what only a frame shows: the whole window centred
# and of fixed size, "Копировать форму" by Ctrl+A and by the menu, the About window's place,
# and the close box and Alt+F4 ending the program with status 0.
#   session.sh <path to the varnel executable>
# VARNEL_SETTINGS_SH names the build's generated settings file (generated/varnel_settings.sh in
# the build folder), which holds the link targets the build was made with.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/wm.sh"
source "${VARNEL_SETTINGS_SH:?must name generated/varnel_settings.sh in the build folder}"
exe=$1

e2e_init "e2e${VARNEL_E2E_WM:+-$VARNEL_E2E_WM}"
start_xvfb
start_wm
install_xdg_open
start_program "$exe"
under_wm && check_frame_placement_and_size
focus_main

shot() {
    import -window "$MAIN" "$WORK/$1.png"
}

# The picture panel on the screen, 145 rows below the top of the client area, is what the
# program copies: this places the client area right below the menu bar.
check_panel_on_screen() {
    shot screen-$1
    convert "$WORK/screen-$1.png" -crop "632x120+0+$((MB + PANEL_Y))" +repage "$WORK/panel-$1.png"
    local differ
    differ=$(compare -metric AE "$WORK/panel-$1.png" "$2" null: 2>&1 || true)
    [ "$differ" = "0" ] || fail "the copied picture $2 to match the screen at client (0,$PANEL_Y); $differ pixels differ"
}

memo_colors() {
    shot memo
    convert "$WORK/memo.png" -crop "620x37+6+$((MB + 318))" -format '%k' info:
}
memo_blank() { [ "$(memo_colors)" -eq 1 ]; }

# Four bands, by keyboard: yellow, violet, red, gold.
pick_reading 4 8 5 2
copy_picture "$WORK/four.png"
check_bands "$WORK/four.png" yellow violet red gold
check_panel_on_screen four "$WORK/four.png"

# The picture panel's pop-up menu, by a right click beside the resistor: its first item
# "Копировать в буфер" copies the same picture.
clear_clipboard
xdotool mousemove --window "$MAIN" 40 $((MB + PANEL_Y + 60)) click 3
wait_until "$E2E_TIMEOUT" has_other_window || fail "the picture panel's pop-up menu after a right click"
read -r x y w h < <(popup_geometry)
xdotool mousemove $((x + w / 3)) $((y + h / 4)) click 1
wait_until "$E2E_TIMEOUT" clipboard_has image/png || fail "a picture on the clipboard after \"Копировать в буфер\""
wait_until "$E2E_TIMEOUT" no_other_window || fail "the pop-up menu to close after its pick"
xclip -selection clipboard -t image/png -o >"$WORK/four-popup.png"
differ=$(compare -metric AE "$WORK/four-popup.png" "$WORK/four.png" null: 2>&1 || true)
[ "$differ" = "0" ] || fail "the pop-up menu's copy $WORK/four-popup.png to equal the Ctrl+C copy; $differ pixels differ"

# Six bands, by keyboard: red, violet, black, brown, brown, red.
click 570 40
wait_until "$E2E_TIMEOUT" memo_blank || fail "an empty result after switching to six bands"
pick_reading 2 8 1 4 3 2
copy_picture "$WORK/six.png"
check_bands "$WORK/six.png" red violet black brown brown red

# Five bands, by mouse: green, blue, black, brown, red.
click 298 40
wait_until "$E2E_TIMEOUT" memo_blank || fail "an empty result after switching to five bands"
pick_by_mouse 1 4 9
pick_by_mouse 2 6 10
pick_by_mouse 3 0 10
pick_by_mouse 4 3 12
pick_by_mouse 5 3 8
copy_picture "$WORK/five.png"
check_bands "$WORK/five.png" green blue black brown red
if under_wm; then
    # "Копировать изображение в буфер" picked from the menu copies the same picture.
    clear_clipboard
    file_menu_item 1
    wait_until "$E2E_TIMEOUT" clipboard_has image/png || fail "a picture on the clipboard after the menu's copy item"
    xclip -selection clipboard -t image/png -o >"$WORK/five-menu.png"
    differ=$(compare -metric AE "$WORK/five-menu.png" "$WORK/five.png" null: 2>&1 || true)
    [ "$differ" = "0" ] || fail "the menu's copy $WORK/five-menu.png to equal the Ctrl+C copy; $differ pixels differ"
fi
[ "$(memo_colors)" -gt 1 ] || fail "the nominal in the result area after five picks"

# Saving: the dialog offers the nominal as the name; the file is the picture as a bitmap.
# Without a window manager by keyboard; under one by mouse: "Сохранить в файле" from the
# menu, a click into the file-name field, a click on the save button. Both sit in the row
# above the file-type row at the dialog's foot, the field across the middle, the button right.
if under_wm; then
    file_menu_item 2
else
    focus_main
    key shift+F12
fi
wait_until "$E2E_TIMEOUT" has_other_window || fail "the save dialog after \"Сохранить в файле\""
dialog=$(other_windows | head -n1)
read -r dx dy dw dh < <(window_geometry "$dialog")
clear_clipboard
if under_wm; then
    wait_keyboard "$dialog" "the save dialog"
    xdotool mousemove $((dx + dw / 2)) $((dy + dh - 54)) click 1
    key ctrl+a
else
    point_at_other_window
fi
key ctrl+c
wait_until "$E2E_TIMEOUT" clipboard_replaced || fail "the offered name to copy from the dialog's file-name field"
offered=$(clipboard_text)
[ "$offered" = "5,6 кОм 2% " ] || fail "the dialog to offer \"5,6 кОм 2% \", it offers \"$offered\""
mkdir "$WORK/saved"
xdotool type --delay 10 "$WORK/saved/five.bmp"
if under_wm; then
    xdotool mousemove $((dx + dw - 40)) $((dy + dh - 54)) click 1
    wait_until "$E2E_TIMEOUT" no_other_window || fail "the save dialog to close after a click on its save button"
else
    key Return
    wait_until "$E2E_TIMEOUT" no_other_window || fail "the save dialog to close after Return"
fi
wait_until "$E2E_TIMEOUT" test -s "$WORK/saved/five.bmp" || fail "$WORK/saved/five.bmp written"
le32() { od -An -tu4 -j "$2" --read-bytes=4 "$1" | tr -d ' '; }
[ "$(head -c2 "$WORK/saved/five.bmp")" = "BM" ] || fail "a bitmap file starting with BM"
[ "$(le32 "$WORK/saved/five.bmp" 14)" = 40 ] || fail "a 40-byte info header in the bitmap"
[ "$(le32 "$WORK/saved/five.bmp" 18)x$(le32 "$WORK/saved/five.bmp" 22)" = 632x120 ] \
    || fail "a 632x120 bitmap"
differ=$(compare -metric AE "$WORK/saved/five.bmp" "$WORK/five.png" null: 2>&1 || true)
[ "$differ" = "0" ] || fail "the saved bitmap to hold the copied picture; $differ pixels differ"

# Links go to the desktop's opener.
opened_at_least() { [ -f "$WORK/opened" ] && [ "$(wc -l <"$WORK/opened")" -ge "$1" ]; }
click 584 $((PANEL_Y + 23))
wait_until "$E2E_TIMEOUT" opened_at_least 1 || fail "the link picture to open a link"
click 112 $((PANEL_Y + 100))
wait_until "$E2E_TIMEOUT" opened_at_least 2 || fail "the link label to open a link"
expected=$(printf 'http://%s\nhttp://%s/' "$VARNEL_HAM_HOST" "$VARNEL_WEB_HOST")
[ "$(cat "$WORK/opened")" = "$expected" ] || fail "links opened: $expected; got: $(cat "$WORK/opened")"

if under_wm; then
    # "Копировать форму" by its shortcut, then from the menu by mouse.
    clear_clipboard
    focus_main
    key ctrl+a
    check_form_copy Ctrl+A key
    clear_clipboard
    file_menu_item 0
    check_form_copy "the menu's \"Копировать форму\"" menu

    # Without a window manager nothing can close the About window, which takes no Escape.
    check_about_under_wm

    close_by_close_box
    [ "$EXIT_STATUS" -eq 0 ] || fail "exit status 0 after the close box, got $EXIT_STATUS"
    start_program "$exe"
    focus_main
    key alt+F4
    wait_for_exit Alt+F4
    [ "$EXIT_STATUS" -eq 0 ] || fail "exit status 0 after Alt+F4, got $EXIT_STATUS"
    echo "PASS: end-to-end run under $VARNEL_E2E_WM on $DISPLAY"
    exit 0
fi

exit_by_menu
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status 0 after \"Выход\", got $EXIT_STATUS"
echo "PASS: end-to-end run on $DISPLAY"
