#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Letter shortcuts by the key's place, whatever the layout: under us, under us,ru with the
# Russian group locked, and under ru alone, the keys under "A" and "C" with Ctrl copy the
# window and the picture, Shift+F12 opens the save dialog, Alt with the key under "Ф" opens
# "Файл", F2 the About window, where Ctrl+C copies the selected number as plain text only.
# Qt reports no ambiguous shortcut. Keys go by their codes through XTest (xkeys), since
# xdotool picks other codes under a Cyrillic layout; F10 and a lone Alt lead into the menu bar.
# Each key waits for the window that is to take it (tests/e2e/lib.sh, wait_keyboard).
#   keyboard.sh <path to the varnel executable> <path to xkeys>
source "$(dirname "$0")/lib.sh"
exe=$1
xkeys=$2

# Key codes of an X server with Linux key codes: the places of A, C, F10, F12 and Alt.
KEY_A=38 KEY_C=54 KEY_F2=68 KEY_F10=76 KEY_F12=96 KEY_ESCAPE=9 KEY_RIGHT=114 KEY_RETURN=36 KEY_ALT=64

e2e_init keyboard
start_xvfb
install_xdg_open

about_window() { xdotool search --onlyvisible --name '^О программе$' 2>/dev/null | head -n1; }
about_shown() { [ -n "$(about_window)" ]; }

# with_layout <layouts> <group>: the server's keymap, with that group locked.
with_layout() {
    setxkbmap -layout "$1" -print | xkbcomp -w0 - "$DISPLAY" 2>/dev/null || fail "the keymap $1"
    "$xkeys" group "$2"
}

check_layout() {
    local layouts=$1 group=$2
    with_layout "$layouts" "$group"
    start_program "$exe"
    focus_main

    clear_clipboard
    "$xkeys" ctrl+$KEY_C
    wait_until "$E2E_TIMEOUT" clipboard_has image/png || fail "a picture on the clipboard after Ctrl+C under $layouts"
    [ "$(xclip -selection clipboard -t image/png -o | identify -format '%wx%h' -)" = 632x120 ] \
        || fail "the picture panel copied by Ctrl+C under $layouts"

    clear_clipboard
    "$xkeys" ctrl+$KEY_A
    wait_until "$E2E_TIMEOUT" clipboard_has image/png || fail "a picture on the clipboard after Ctrl+A under $layouts"
    [ "$(xclip -selection clipboard -t image/png -o | identify -format '%wx%h' -)" = "$CLIENT_W"x$((CLIENT_H + MB)) ] \
        || fail "the window copied by Ctrl+A under $layouts"

    if [ "$layouts" != us ]; then
        "$xkeys" alt+$KEY_A
        wait_until "$E2E_TIMEOUT" has_other_window || fail "the menu \"Файл\" after Alt+Ф under $layouts"
        "$xkeys" $KEY_ESCAPE $KEY_ESCAPE
        wait_until "$E2E_TIMEOUT" no_other_window || fail "the menu to close on Escape under $layouts"
        focus_main
    fi

    "$xkeys" shift+$KEY_F12
    wait_until "$E2E_TIMEOUT" has_other_window || fail "the save dialog after Shift+F12 under $layouts"
    point_at_other_window
    "$xkeys" $KEY_ESCAPE
    wait_until "$E2E_TIMEOUT" no_other_window || fail "the save dialog to close on Escape under $layouts"

    # F10 opens "Файл"; Right goes on to "Дополнительная информация", closing it; Return opens
    # the help document ("Варнел.doc"). Each key waits for the menu it needs: an opening or
    # closing menu takes or gives back the keyboard, and a key sent meanwhile goes astray.
    rm -f "$WORK/opened"
    focus_main
    "$xkeys" $KEY_F10
    wait_until "$E2E_TIMEOUT" has_other_window || fail "the menu \"Файл\" after F10 under $layouts"
    "$xkeys" $KEY_RIGHT
    wait_until "$E2E_TIMEOUT" no_other_window || fail "the menu \"Файл\" to close on Right under $layouts"
    "$xkeys" $KEY_RETURN
    wait_until "$E2E_TIMEOUT" test -s "$WORK/opened" || fail "F10, Right, Return to open the help document under $layouts"
    grep -q '^file://.*/doc/%D0%92%D0%B0%D1%80%D0%BD%D0%B5%D0%BB.doc$' "$WORK/opened" || fail "the help document opened, got: $(cat "$WORK/opened")"
    # A lone Alt press highlights "Файл" and opens no menu, so the same keys typed at once, as
    # fast as a user types ahead, do the same.
    rm -f "$WORK/opened"
    focus_main
    "$xkeys" $KEY_ALT $KEY_RIGHT $KEY_RETURN
    wait_until "$E2E_TIMEOUT" test -s "$WORK/opened" || fail "Alt, Right, Return to open the help document under $layouts"
    no_other_window || fail "no menu open after Alt, Right, Return under $layouts"

    focus_main
    clear_clipboard
    "$xkeys" $KEY_F2
    wait_until "$E2E_TIMEOUT" about_shown || fail "the About window after F2 under $layouts"
    xdotool mousemove --window "$(about_window)" 20 20
    wait_keyboard "$(about_window)" "the About window under $layouts"
    "$xkeys" ctrl+$KEY_C
    wait_until "$E2E_TIMEOUT" clipboard_replaced || fail "the number copied by Ctrl+C in the About window under $layouts"
    [ "$(clipboard_text)" = "$VARNEL_DONATION_NUMBER" ] \
        || fail "the number $VARNEL_DONATION_NUMBER copied under $layouts, got \"$(clipboard_text)\""
    local targets
    targets=$(xclip -selection clipboard -t TARGETS -o | grep -v -e '^TARGETS$' -e '^MULTIPLE$' -e '^TIMESTAMP$' \
        -e '^SAVE_TARGETS$' -e '^UTF8_STRING$' -e '^STRING$' -e '^TEXT$' -e '^COMPOUND_TEXT$' -e '^text/plain' || true)
    [ -z "$targets" ] || fail "plain text alone copied from the About window's number, also offered: $targets"

    grep -q 'Ambiguous shortcut' "$WORK/program.log" && fail "no ambiguous shortcut under $layouts"
    kill "$PROGRAM_PID"
    wait "$PROGRAM_PID" 2>/dev/null || true
    PROGRAM_PID=
}

source "${VARNEL_SETTINGS_SH:?must name generated/varnel_settings.sh in the build folder}"
check_layout us 0
check_layout us,ru 1
check_layout ru 0
echo "PASS: shortcuts by key place under us, us,ru and ru"
