#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2024 The Варнел developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The window "Подбор номинала" from outside: F3 and the menu bar's command by mouse open it;
# a typed value and Enter put its colours into the main window (checked on the copied
# picture), four bands for 4k7 and five for 4,75 кОм; "abc" changes nothing there; the code
# "01C" in "Код SMD" gives 10 кОм 1 %, five bands, and "97A" changes nothing; Escape closes it.
# A reading of red-red-red-brown shows, read from the other end, brown-red-red-red.
#   value_finder.sh <path to the varnel executable>
source "$(dirname "$0")/lib.sh"
exe=$1

e2e_init e2e-value-finder
start_xvfb
start_program "$exe"
focus_main

# Without a window manager the keyboard follows the pointer: keys for the window need it there.
# Clicks into "Номинал", the first control of the first page ("Номинал"), below the kind of part,
# the page tabs and the group's title, at the left of the window (the other pages make the window wider than the
# first page's content), and waits until the window has the keyboard.
into_value_field() {
    local id X Y WIDTH HEIGHT SCREEN WINDOW
    id=$(finder_window)
    eval "$(xdotool getwindowgeometry --shell "$id")"
    xdotool mousemove $((X + 150)) $((Y + 111)) click 1
    wait_keyboard "$id" "\"Подбор номинала\""
}

type_value() {
    into_value_field
    key ctrl+a BackSpace
    PASTED=$1
    if ! LC_ALL=C grep -q '[^ -~]' <<<"$1"; then
        xdotool type --delay 30 "$1"
    else
        # xdotool types letters missing from the keymap through a borrowed key, and loses some:
        # Cyrillic goes in by the clipboard, as a pasted value.
        printf '%s' "$1" | xclip -selection clipboard -i
        wait_until 10 eval '[ "$(clipboard_text)" = "$PASTED" ]' || fail "xclip to own the clipboard"
        key ctrl+v
    fi
    key Return
}

key F3
wait_until "$E2E_TIMEOUT" finder_shown || fail "F3 to open \"Подбор номинала\""

type_value 4k7
copy_picture "$WORK/4k7.png"
check_bands "$WORK/4k7.png" yellow violet red gold

type_value "4,75 кОм"
copy_picture "$WORK/475.png"
check_bands "$WORK/475.png" yellow violet green brown gold

type_value abc
copy_picture "$WORK/abc.png"
check_bands "$WORK/abc.png" yellow violet green brown gold

# type_code <code> [value]: types into "Код SMD" and presses Enter. The field is reached by
# keyboard from "Номинал": with a value there that bands can carry, "Показать в главном окне" is
# enabled and the field is the fifth Tab on. The value, if given, is typed into "Номинал" first.
type_code() {
    into_value_field
    if [ -n "${2:-}" ]; then
        key ctrl+a BackSpace
        xdotool type --delay 30 "$2"
    fi
    key Tab Tab Tab Tab Tab ctrl+a BackSpace
    xdotool type --delay 30 "$1"
    key Return
}

# "01C": 10 кОм with 1 % goes into "Номинал" and "Допуск"; "Показать в главном окне", one
# Shift+Tab back from the field, shows it in five bands.
type_code 01C 1k
key shift+Tab space
copy_picture "$WORK/01C.png"
check_bands "$WORK/01C.png" brown black black red brown
# "97A" is no code: "Номинал" keeps 10 кОм 1 %, which the button shows again.
type_code 97A
key shift+Tab space
copy_picture "$WORK/97A.png"
check_bands "$WORK/97A.png" brown black black red brown

# Escape closes it; the command on the menu bar, clicked, opens it again.
into_value_field
key Escape
wait_until "$E2E_TIMEOUT" finder_gone || fail "Escape to close \"Подбор номинала\""
focus_main
click 420 $((-MB / 2)) # "Подбор номинала", the last command on the bar
wait_until "$E2E_TIMEOUT" finder_shown || fail "the menu bar's \"Подбор номинала\" to open it"

# Red-red-red-brown in four-band mode, picked by keyboard in the main window while the window
# is closed (open, it covers the colour boxes).
wait_keyboard "$(finder_window)" "\"Подбор номинала\" opened from the menu bar"
key Escape
wait_until "$E2E_TIMEOUT" finder_gone || fail "Escape to close \"Подбор номинала\" again"
click 20 32
pick_reading 2 3 5 3
copy_picture "$WORK/2k2.png"
check_bands "$WORK/2k2.png" red red red brown
focus_main
key F3
wait_until "$E2E_TIMEOUT" finder_shown || fail "F3 to open \"Подбор номинала\" again"

# The line "С другой стороны:" is the last line of the first page, whose content lies at the top
# of the window (the other pages are taller); its text is selectable: it is copied to the
# clipboard to be read.
id=$(finder_window)
eval "$(xdotool getwindowgeometry --shell "$id")"
clear_clipboard
xdotool mousemove $((X + 250)) $((Y + 514)) click 1
wait_keyboard "$id" "\"Подбор номинала\" opened again"
key ctrl+a ctrl+c
wait_until "$E2E_TIMEOUT" clipboard_replaced || fail "the line \"С другой стороны:\" copied"
other_end=$(clipboard_text)
[[ $other_end == "Коричневый, Красный, Красный, Красный: 1,2 кОм 2%"* ]] \
    || fail "\"С другой стороны:\" to read brown-red-red-red, it says \"$other_end\""
echo "PASS: value finder"
