#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Варнел developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Capacitors in "Подбор номинала" from outside, under a window manager: F3 opens the window,
# the kind of part "конденсатор" is chosen by keyboard, the marking 2A104J typed into
# "Маркировка" reads as 0,1 мкФ ±5 % at 100 В (the line copied from the window); then on
# "Составить" 5n from E12 in two parts at most: the best answer, two 10 нФ in series, and its
# part copied from the parts list with its marking 103 / 10n.
#   markings.sh <path to the varnel executable>
source "$(dirname "$0")/lib.sh"
exe=$1
export VARNEL_E2E_WM=${VARNEL_E2E_WM:-openbox}

e2e_init e2e-markings
open_finder_under_wm "$exe"

# "Номинал" has the keyboard; Shift+Tab goes back to "Деталь", one down is "конденсатор". Tab
# into "Номинал" again, and Tab to "Маркировка" (the resistor's fields are hidden).
key shift+Tab Down Tab Tab
xdotool type --delay 30 2A104J

# The readings lie below the field (client coordinates at scale 1, with the program's fonts); the
# line is selectable: a click into it, Ctrl+A and Ctrl+C copy it once it reads the marking.
copy_reading() {
    local x y w h
    read -r x y w h < <(window_geometry "$FINDER")
    clear_clipboard
    xdotool mousemove $((x + 250)) $((y + 200)) click 1
    key ctrl+a ctrl+c
    wait_until 5 clipboard_replaced || return 1
    [[ $(clipboard_text) == "0,1 мкФ = 100 нФ, ±5 %, 100 В — код напряжения"* ]]
}
wait_until "$E2E_TIMEOUT" copy_reading || fail "2A104J read as 0,1 мкФ ±5 % 100 В; the line copied reads \"$(clipboard_text)\""
echo "reading: $(clipboard_text)"

# "Составить" composes capacitors now: Ctrl+Tab turns to it, 5n into its "Номинал", Tab to
# "Деталей, не больше" for 2, Tab to "Из ряда", Tab to the series, one up from E24 to E12.
key ctrl+Tab
xdotool type --delay 30 5n
key Tab ctrl+a
xdotool type --delay 30 2
key Tab Tab Up

# The best answer, two 10 нФ in series, copied from the answers list (its first row clicked)
# once the search has listed it, as compose.sh does.
wait_until "$E2E_TIMEOUT" first_answer_copied "10 нФ + 10 нФ"$'\t'"5 нФ"$'\t' || fail "the best answer \"10 нФ + 10 нФ\" copied from the list; the clipboard holds \"$(clipboard_text)\""
echo "best answer: $(clipboard_text)"

# Its first part, chosen in the parts list already: Tab past the best of each count to that
# list, Ctrl+C copies the part with its marking.
key Tab Tab
clear_clipboard
key ctrl+c
wait_until "$E2E_TIMEOUT" clipboard_replaced || fail "the answer's part copied from the parts list"
part=$(clipboard_text)
[[ $part == "2 × 10 нФ"*$'\t'"103 / 10n" ]] \
    || fail "the part \"2 × 10 нФ\" with its marking \"103 / 10n\"; the row reads \"$part\""
echo "part: $part"
echo "PASS: a capacitor's marking read and a capacitor answer's part marked, from outside"
