#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2024 The Варнел developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Where "Подбор номинала" first opens under a window manager, frames measured from outside:
#   wide      1920x1080: right of the main window, top edges lined up, the two apart; moved,
#             closed by Escape and opened again, it is where the user left it;
#   portrait  1080x1920: below the main window, left edges lined up;
#   small     1024x768, where no side has room: on the screen, hiding no more of the picture
#             and the result than in a corner of the screen, and less than centred;
#   monitors  LEFT 1024x768 and RIGHT 1280x1024 side by side: with the main window on the
#             primary LEFT, on LEFT only, though RIGHT would have room; with the main window
#             moved to the left of RIGHT, right of it on RIGHT.
#   finder_placement.sh <path to the varnel executable> wide|portrait|small|monitors
source "$(dirname "$0")/lib.sh"
exe=$1
layout=$2
export VARNEL_E2E_WM=${VARNEL_E2E_WM:-openbox}

case $layout in
    wide) size=1920x1080 ;;
    portrait) size=1080x1920 ;;
    small) size=1024x768 ;;
    monitors) size=2304x1024 ;;
    *) echo "usage: $0 <varnel> wide|portrait|small|monitors" >&2; exit 2 ;;
esac

e2e_init "finder-$layout"
start_xvfb -screen 0 "${size}x24"
start_wm


# The picture and the result ("Результат" and the memo below it) on the screen: "x y w h".
picture_area() {
    local x y w h
    read -r x y w h < <(window_geometry "$MAIN")
    echo "$x" $((y + MB + PANEL_Y)) 632 120
}
result_area() {
    local x y w h
    read -r x y w h < <(window_geometry "$MAIN")
    echo "$x" $((y + MB + 288)) 632 73
}

# hidden "x y w h": how much of the picture and the result a window there would cover.
hidden() { echo $(($(overlap "$1" "$(picture_area)") + $(overlap "$1" "$(result_area)"))); }

# Where no side has room: on the screen "<x> <y> <w> <h>", hiding no more of the picture and
# the result than in any corner of it, and less than centred over the main window.
check_least_cover() {
    local sx sy sw sh fx fy fw fh mx my mw mh chosen corner x y
    read -r sx sy sw sh <<<"$1"
    read -r fx fy fw fh <<<"$F"
    read -r mx my mw mh <<<"$M"
    inside "$F" "$sx" "$sy" "$sw" "$sh" || fail "the value window ($F) on the screen $1"
    chosen=$(hidden "$F")
    # openbox keeps a window flush with the screen's right edge one pixel short of it: a column of
    # the picture and the result (193 pixels) is allowed for that.
    for corner in "$sx $sy" "$((sx + sw - fw)) $sy" "$sx $((sy + sh - fh))" "$((sx + sw - fw)) $((sy + sh - fh))"; do
        read -r x y <<<"$corner"
        [ "$chosen" -le $(($(hidden "$x $y $fw $fh") + 193)) ] \
            || fail "the value window ($F) hiding $chosen pixels of picture and result; at $x,$y it would hide $(hidden "$x $y $fw $fh")"
    done
    x=$((mx + (mw - fw) / 2))
    y=$((my + (mh - fh) / 2))
    [ "$chosen" -lt "$(hidden "$x $y $fw $fh")" ] || fail "the value window ($F) hiding less than centred over the main window"
    echo "$layout: it hides $chosen pixels of the picture and the result; centred it would hide $(hidden "$x $y $fw $fh")"
}

# overlap "x y w h" "x y w h": the area the two rectangles share, in pixels.
overlap() {
    local ax ay aw ah bx by bw bh
    read -r ax ay aw ah <<<"$1"
    read -r bx by bw bh <<<"$2"
    local w=$(((ax + aw < bx + bw ? ax + aw : bx + bw) - (ax > bx ? ax : bx)))
    local h=$(((ay + ah < by + bh ? ay + ah : by + bh) - (ay > by ? ay : by)))
    [ "$w" -gt 0 ] && [ "$h" -gt 0 ] && echo $((w * h)) || echo 0
}

# inside "x y w h" <area x> <y> <w> <h>
inside() {
    local x y w h
    read -r x y w h <<<"$1"
    [ "$x" -ge "$2" ] && [ "$y" -ge "$3" ] && [ $((x + w)) -le $(($2 + $4)) ] && [ $((y + h)) -le $(($3 + $5)) ]
}

start_and_wait_for_frame() {
    start_program "$exe"
    wait_until "$E2E_TIMEOUT" framed "$MAIN" || fail "a frame around the main window"
}

# Opens the window by F3 and waits until its frame stands still where the program put it;
# sets FINDER and its frame in F (and the main window's frame in M).
# beside_right, below: the place expected, which the frame reaches once the window manager has
# framed the window and the program has corrected its first guess.
beside_right() {
    local fx fy fw fh mx my mw mh
    read -r fx fy fw fh < <(frame_geometry "$FINDER")
    read -r mx my mw mh < <(frame_geometry "$MAIN")
    [ "$fx" -eq $((mx + mw)) ] && [ "$fy" -eq "$my" ]
}
below() {
    local fx fy fw fh mx my mw mh
    read -r fx fy fw fh < <(frame_geometry "$FINDER")
    read -r mx my mw mh < <(frame_geometry "$MAIN")
    [ "$fx" -eq "$mx" ] && [ "$fy" -eq $((my + mh)) ]
}

# expect_placed beside_right|below <where, in words>: waits for the value window's frame there
# and checks that the two windows do not overlap; sets F to the value window's frame.
expect_placed() {
    wait_until "$E2E_TIMEOUT" "$1" \
        || fail "the value window's frame $2 ($M); it is at $(frame_geometry "$FINDER")"
    F=$(frame_geometry "$FINDER")
    [ "$(overlap "$F" "$M")" -eq 0 ] || fail "the two windows apart; they share $(overlap "$F" "$M") pixels"
}

# show_finder [<words for a later showing>]: F3 in the main window; waits for the value window
# and its frame and sets FINDER.
show_finder() {
    focus_main
    wait_keyboard "$MAIN" "the main window"
    key F3
    wait_until "$E2E_TIMEOUT" finder_shown || fail "F3 to open \"Подбор номинала\"${1:+ $1}"
    FINDER=$(finder_window)
    wait_until "$E2E_TIMEOUT" framed "$FINDER" || fail "a frame around \"Подбор номинала\"${1:+ $1}"
}

open_finder() {
    show_finder
    # The first place is taken before the frame is known and corrected once it is: wait until
    # two looks 300 ms apart agree.
    local before=
    settled() {
        local now
        now=$(frame_geometry "$FINDER")
        [ "$now" = "$before" ] && return 0
        before=$now
        sleep 0.3
        return 1
    }
    wait_until "$E2E_TIMEOUT" settled || fail "\"Подбор номинала\" to stand still"
    F=$(frame_geometry "$FINDER")
    M=$(frame_geometry "$MAIN")
    echo "$layout: main window's frame $M, the value window's $F"
}

case $layout in
    wide)
        start_and_wait_for_frame
        open_finder
        expect_placed beside_right "right of the main window's, top edges lined up"
        read -r fx fy fw fh <<<"$F"
        # Moved as a user moves it, closed by Escape, opened again: where it was left.
        xdotool windowmove "$FINDER" 100 80
        wait_until "$E2E_TIMEOUT" eval '[ "$(frame_geometry "$FINDER" | cut -d" " -f1-2)" != "$fx $fy" ]' \
            || fail "the value window moved by the window manager"
        left_at=$(frame_geometry "$FINDER" | cut -d' ' -f1-2)
        xdotool windowactivate "$FINDER" 2>/dev/null || true
        wait_keyboard "$FINDER" "\"Подбор номинала\""
        key Escape
        wait_until "$E2E_TIMEOUT" finder_gone || fail "Escape to close \"Подбор номинала\""
        show_finder again
        [ "$(frame_geometry "$FINDER" | cut -d' ' -f1-2)" = "$left_at" ] \
            || fail "\"Подбор номинала\" shown again where the user left it, $left_at; it is at $(frame_geometry "$FINDER")"
        ;;
    portrait)
        start_and_wait_for_frame
        open_finder
        expect_placed below "below the main window's, left edges lined up"
        ;;
    small)
        start_and_wait_for_frame
        open_finder
        check_least_cover "0 0 1024 768"
        ;;
    monitors)
        xrandr --setmonitor '*LEFT' 1024/270x768/203+0+0 screen >/dev/null || fail "the monitor LEFT"
        xrandr --setmonitor RIGHT 1280/340x1024/270+1024+0 none >/dev/null || fail "the monitor RIGHT"
        start_and_wait_for_frame
        open_finder
        inside "$M" 0 0 1024 768 || fail "the main window ($M) on the primary monitor LEFT"
        # RIGHT has room right of the main window; the window stays on LEFT all the same.
        check_least_cover "0 0 1024 768"
        kill "$PROGRAM_PID"
        wait "$PROGRAM_PID" 2>/dev/null || true
        PROGRAM_PID=

        start_and_wait_for_frame
        xdotool windowmove "$MAIN" 1034 40
        wait_until "$E2E_TIMEOUT" eval '[ "$(window_geometry "$MAIN" | cut -d" " -f1)" -ge 1034 ]' \
            || fail "the main window moved onto RIGHT"
        open_finder
        expect_placed beside_right "right of the main window's on RIGHT"
        inside "$F" 1024 0 1280 1024 || fail "the value window ($F) on RIGHT"
        ;;
esac
echo "PASS: \"Подбор номинала\" placed on the $layout screen"
