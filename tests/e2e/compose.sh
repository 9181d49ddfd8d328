#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2024 The Варнел developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The page "Составить" of "Подбор номинала" from outside, under a window manager on a screen
# wide enough for the two windows side by side: Ctrl+Tab turns to it, 5k typed, E12 and two
# parts at most chosen by keyboard; the best answer, copied from the list with Ctrl+C, is two
# 10 кОм in parallel; its part sent to the main window shows brown-black-orange-silver there
# (10 кОм at 10 %, the series' tolerance).
# Then, with a Russian layout alone, Ctrl and the key under "C" on the answers list copy the row
# chosen there.
#   compose.sh <path to the varnel executable> <path to xkeys>
source "$(dirname "$0")/lib.sh"
exe=$1
xkeys=$2
export VARNEL_E2E_WM=${VARNEL_E2E_WM:-openbox}

e2e_init e2e-compose
open_finder_under_wm "$exe"

# The first page's "Номинал" has the keyboard; Ctrl+Tab turns to "Составить", whose "Номинал"
# takes it. Then Tab to "Деталей, не больше", Tab to "Из ряда", Tab to the series, one up from
# E24 to E12.
key ctrl+Tab
xdotool type --delay 30 5k
key Tab ctrl+a
xdotool type --delay 30 2
key Tab Tab Up

# The best answer, copied from the answers list once the search has listed it.
wait_until "$E2E_TIMEOUT" first_answer_copied "10 кОм ∥ 10 кОм"$'\t' || fail "the best answer \"10 кОм ∥ 10 кОм\" copied from the list; the clipboard holds \"$(clipboard_text)\""
best=$(clipboard_text)
IFS=$'\t' read -r formula value deviation range <<<"$best"
[ "$value" = "5 кОм" ] && [ "$deviation" = "0 %" ] && [ "$range" = "4,5 … 5,5 кОм" ] \
    || fail "5 кОм, 0 % and 4,5 … 5,5 кОм beside the best answer; the row reads \"$best\""
echo "best answer: $best"

# Its part, the first row of the parts list, chosen already: Tab past the best of each count to
# that list, Tab to "Показать в главном окне", Space.
key Tab Tab Tab space
copy_picture "$WORK/10k.png"
check_bands "$WORK/10k.png" brown black orange silver

# A Russian layout alone (keys by their codes through XTest, as xdotool picks other codes under
# it): the window has five lists that copy on Ctrl+C, and the one with the keyboard copies. The
# keyboard goes back to the answers list by Shift+Tab (the page may have scrolled to show the
# button, so the list is not where it was clicked), once a click on the page's own tab has made
# the window active again.
TAB_X=120
TAB_Y=51
read -r x y w h < <(window_geometry "$FINDER")
xdotool mousemove $((x + TAB_X)) $((y + TAB_Y)) click 1
wait_keyboard "$FINDER" "\"Подбор номинала\" clicked on its tab"
key shift+Tab shift+Tab shift+Tab
KEY_C=54
setxkbmap -layout ru -print | xkbcomp -w0 - "$DISPLAY" 2>/dev/null || fail "the keymap ru"
"$xkeys" group 0
wait_keyboard "$FINDER" "\"Подбор номинала\" under the Russian layout"
clear_clipboard
"$xkeys" ctrl+$KEY_C
wait_until "$E2E_TIMEOUT" clipboard_replaced || fail "the chosen answer copied by Ctrl+C under the Russian layout"
[ "$(clipboard_text)" = "$best" ] || fail "the row \"$best\" copied under the Russian layout, got \"$(clipboard_text)\""
echo "PASS: \"Составить\" from outside, under a Latin and a Russian layout"
