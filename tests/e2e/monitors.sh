#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two monitors side by side, LEFT 1024x768 at (0,0) and RIGHT 1280x1024 at (1024,0), under a
# window manager: the main window first shows centred on the primary monitor, frame included,
# and "Копировать форму" (Ctrl+A) copies what the screen shows at the window's frame on either
# monitor. A table: primary left or right, window on the left or right monitor.
#   monitors.sh <path to the varnel executable>
source "$(dirname "$0")/lib.sh"
exe=$1
export VARNEL_E2E_WM=${VARNEL_E2E_WM:-openbox}

e2e_init monitors
VARNEL_XVFB_LOG="$WORK/xvfb.log" varnel_start_xvfb -screen 0 2304x1024x24 || fail "Xvfb with a 2304x1024 screen"
start_wm

declare -A MONITOR=([LEFT]="0 0 1024 768" [RIGHT]="1024 0 1280 1024")

# set_monitors <primary>: both monitors, the named one primary.
set_monitors() {
    xrandr --delmonitor LEFT >/dev/null 2>&1 || true
    xrandr --delmonitor RIGHT >/dev/null 2>&1 || true
    local left=LEFT right=RIGHT
    [ "$1" = LEFT ] && left='*LEFT' || right='*RIGHT'
    xrandr --setmonitor "$left" 1024/270x768/203+0+0 screen >/dev/null || fail "the monitor LEFT"
    xrandr --setmonitor "$right" 1280/340x1024/270+1024+0 none >/dev/null || fail "the monitor RIGHT"
}

frame_centred_on() {
    local mx my mw mh fx fy fw fh
    read -r mx my mw mh <<<"${MONITOR[$1]}"
    read -r fx fy fw fh < <(frame_geometry "$MAIN")
    local dx=$((2 * fx + fw - 2 * mx - mw)) dy=$((2 * fy + fh - 2 * my - mh))
    [ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ]
}

# The notice turns every 200 ms: its row is left out when copy and screen are compared.
without_notice() {
    local top=$2
    convert "$1" -fill black -draw "rectangle 0,$((top + MB + 265)) 10000,$((top + MB + 290))" "$3"
}

# check_copy_on <monitor>: moves the window onto that monitor, copies it by Ctrl+A and
# compares the copy with the screen at its frame.
check_copy_on() {
    local mx my mw mh fx fy fw fh wx wy ww wh
    read -r mx my mw mh <<<"${MONITOR[$1]}"
    xdotool windowmove "$MAIN" $((mx + 60)) $((my + 40))
    wait_until "$E2E_TIMEOUT" eval '[ "$(window_geometry "$MAIN" | cut -d" " -f1)" -ge $((mx + 60)) ]' \
        || fail "the window moved onto $1"
    read -r fx fy fw fh < <(frame_geometry "$MAIN")
    read -r wx wy ww wh < <(window_geometry "$MAIN")
    [ "$fx" -ge "$mx" ] && [ $((fx + fw)) -le $((mx + mw)) ] || fail "the window's frame inside $1, it is at $fx,$fy ${fw}x$fh"
    clear_clipboard
    focus_main
    key ctrl+a
    wait_until "$E2E_TIMEOUT" clipboard_has image/png || fail "a picture on the clipboard after Ctrl+A on $1"
    xclip -selection clipboard -t image/png -o >"$WORK/copy-$1.png"
    import -window root -crop "${fw}x$fh+$fx+$fy" +repage "$WORK/screen-$1.png"
    [ "$(identify -format '%wx%h' "$WORK/copy-$1.png")" = "${fw}x$fh" ] \
        || fail "a copy of the frame's size ${fw}x$fh on $1, got $(identify -format '%wx%h' "$WORK/copy-$1.png")"
    without_notice "$WORK/copy-$1.png" $((wy - fy)) "$WORK/copy-$1-cmp.png"
    without_notice "$WORK/screen-$1.png" $((wy - fy)) "$WORK/screen-$1-cmp.png"
    local differ
    differ=$(compare -metric AE "$WORK/copy-$1-cmp.png" "$WORK/screen-$1-cmp.png" null: 2>&1 || true)
    [ "$differ" = "0" ] || fail "the copy made on $1 to equal the screen at the frame; $differ pixels differ"
}

for primary in LEFT RIGHT; do
    set_monitors "$primary"
    start_program "$exe"
    wait_until "$E2E_TIMEOUT" eval 'xprop -id "$MAIN" _NET_FRAME_EXTENTS | grep -q =' \
        || fail "a frame around the main window"
    wait_until "$E2E_TIMEOUT" frame_centred_on "$primary" \
        || fail "the window first shown centred on the primary monitor $primary (${MONITOR[$primary]}), frame at $(frame_geometry "$MAIN")"
    for monitor in LEFT RIGHT; do
        check_copy_on "$monitor"
    done
    kill "$PROGRAM_PID"
    wait "$PROGRAM_PID" 2>/dev/null || true
    PROGRAM_PID=
done
echo "PASS: two monitors, primary left and right"
