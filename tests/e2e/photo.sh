#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Варнел developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The page "Фото" of "Подбор номинала" from outside, under a window manager: a photo of a resistor
# (tests/data/photos, red, violet, orange and gold bands) opened through the page's dialog by
# keyboard is read, and its likeliest reading, sent to the main window, shows red-violet-orange-gold
# there (27 кОм ±5 %).
#   photo.sh <path to the varnel executable>
source "$(dirname "$0")/lib.sh"
exe=$1
export VARNEL_E2E_WM=${VARNEL_E2E_WM:-openbox}

e2e_init e2e-photo
# Under the test's own folder, so that the typed path holds nothing but ASCII.
photos=("$(dirname "$0")"/../data/photos/4B-27K-*.jpg)
cp "${photos[0]}" "$WORK/resistor.jpg" || fail "a photo of 27 кОм in tests/data/photos"
open_finder_under_wm "$exe"

# Three pages on from "Номинал": "Фото", whose "Открыть…" takes the keyboard; Ctrl+O opens the
# dialog, whose file name field has the keyboard.
key ctrl+Tab ctrl+Tab ctrl+Tab
key ctrl+o
dialog_shown() { xdotool search --onlyvisible --name '^Открыть снимок резистора$' >/dev/null 2>&1; }
wait_until "$E2E_TIMEOUT" dialog_shown || fail "Ctrl+O to open the dialog \"Открыть снимок резистора\""
DIALOG=$(xdotool search --onlyvisible --name '^Открыть снимок резистора$' | head -n1)
wait_keyboard "$DIALOG" "the dialog"
xdotool type --delay 10 "$WORK/resistor.jpg"
key Return
wait_until "$E2E_TIMEOUT" eval '! dialog_shown' || fail "the dialog to close on Return"

# Back on "Открыть…": Tab to the photo, Tab to the readings. Enter sends the chosen one, the
# likeliest, once the reader has listed it.
wait_keyboard "$FINDER" "\"Подбор номинала\" after the dialog"
key Tab Tab
sent() {
    key Return
    copy_picture "$WORK/sent.png"
    xdotool windowactivate --sync "$FINDER" >/dev/null 2>&1 || return 1
    wait_keyboard "$FINDER" "\"Подбор номинала\" again"
    local band expected rgb name distance
    expected=(red violet orange gold)
    for band in 0 1 2 3; do
        rgb=$(pixel "$WORK/sent.png" $((BAND_X[band] + BAND_W[band] / 2)) $((BAND_Y[band] + 25)))
        read -r name distance < <(nearest_strip "$rgb")
        [ "$name" = "${expected[band]}" ] || { rm -f "$WORK/sent.png.rgb"; return 1; }
    done
}
wait_until "$E2E_TIMEOUT" sent || fail "the photo's reading, red-violet-orange-gold, in the main window"
check_bands "$WORK/sent.png" red violet orange gold
echo "PASS: \"Фото\" read a photo opened by keyboard and sent its reading to the main window"
