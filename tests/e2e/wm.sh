# SPDX-FileCopyrightText: 2024 The Варнел developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by session.sh when it runs under a window manager: what only a frame shows. Frame
# positions come from the client's place on the screen and the extents the manager announces.

# title_point <window> <x from the frame's left>: a point on the window's title bar.
title_point() {
    local fx fy fw fh wx wy ww wh
    read -r fx fy fw fh < <(frame_geometry "$1")
    read -r wx wy ww wh < <(window_geometry "$1")
    echo $((fx + $2)) $((fy + (wy - fy) / 2))
}

# close_box <window>: the close box, the last button at the right of the title bar.
close_box() {
    local fx fy fw fh x y
    read -r fx fy fw fh < <(frame_geometry "$1")
    read -r x y < <(title_point "$1" $((fw - 12)))
    echo "$x" "$y"
}

# centred_on <x> <w> <other x> <other w>: the first span's middle lies within half a pixel of
# the second's (a middle may fall between two pixels).
centred_on() {
    local d=$((2 * $1 + $2 - 2 * $3 - $4))
    [ "${d#-}" -le 1 ]
}

screen_size() { xdpyinfo | awk '/dimensions:/ {sub("x", " ", $2); print $2; exit}'; }

main_frame_centred() {
    local sw sh fx fy fw fh
    read -r sw sh < <(screen_size)
    read -r fx fy fw fh < <(frame_geometry "$MAIN")
    centred_on "$fx" "$fw" 0 "$sw" && centred_on "$fy" "$fh" 0 "$sh"
}

# The whole window, frame and title bar included, sits in the middle of the screen, and the
# window cannot be resized or maximised: its size hints fix it, the manager offers neither
# action, and neither a double click on the title bar nor a request for another size changes it.
check_frame_placement_and_size() {
    wait_until "$E2E_TIMEOUT" eval 'xprop -id "$MAIN" _NET_FRAME_EXTENTS | grep -q =' \
        || fail "a frame around the main window under $VARNEL_E2E_WM"
    if ! wait_until "$E2E_TIMEOUT" main_frame_centred; then
        fail "the whole window centred on the $(screen_size | tr ' ' x) screen; frame at $(frame_geometry "$MAIN")"
    fi
    local before after hints actions
    before=$(window_geometry "$MAIN")
    hints=$(xprop -id "$MAIN" WM_NORMAL_HINTS)
    grep -q "minimum size: $CLIENT_W by $((CLIENT_H + MB))\$" <<<"$hints" \
        && grep -q "maximum size: $CLIENT_W by $((CLIENT_H + MB))\$" <<<"$hints" \
        || fail "size hints with minimum = maximum = $CLIENT_W by $((CLIENT_H + MB)); got: $hints"
    actions=$(xprop -id "$MAIN" _NET_WM_ALLOWED_ACTIONS)
    ! grep -Eq '_NET_WM_ACTION_(RESIZE|MAXIMIZE)' <<<"$actions" \
        || fail "the window manager to offer neither resizing nor maximising; it offers: $actions"
    local x y
    read -r x y < <(title_point "$MAIN" 200)
    xdotool mousemove "$x" "$y" click --repeat 2 --delay 80 1
    xdotool windowsize "$MAIN" 800 600
    sleep 0.5 # give the manager time to act on both, if it were to
    after=$(window_geometry "$MAIN")
    [ "$after" = "$before" ] \
        || fail "place and size to stay ($before) after a double click on the title bar and a resize request; now $after"
}

# check_form_copy <how>: after "Копировать форму" picked that way, the clipboard holds the
# window with its frame and title bar, at its outer size, as the screen shows it once any menu
# is gone: compared from the frame's top to the picture panel, where nothing moves by itself.
check_form_copy() {
    local name=form-$2
    wait_until "$E2E_TIMEOUT" clipboard_has image/png || fail "a picture on the clipboard after $1"
    xclip -selection clipboard -t image/png -o >"$WORK/$name.png"
    import -window root "$WORK/screen-$name.png"
    local fx fy fw fh wx wy ww wh size rows differ
    read -r fx fy fw fh < <(frame_geometry "$MAIN")
    read -r wx wy ww wh < <(window_geometry "$MAIN")
    size=$(identify -format '%wx%h' "$WORK/$name.png")
    [ "$size" = "${fw}x$fh" ] || fail "a ${fw}x$fh picture (the window with its frame) after $1, got $size"
    rows=$((wy - fy + MB + PANEL_Y))
    convert "$WORK/$name.png" -crop "${fw}x$rows+0+0" +repage "$WORK/$name-top.png"
    convert "$WORK/screen-$name.png" -crop "${fw}x$rows+$fx+$fy" +repage "$WORK/screen-$name-top.png"
    differ=$(compare -metric AE "$WORK/$name-top.png" "$WORK/screen-$name-top.png" null: 2>&1 || true)
    [ "$differ" = "0" ] || fail "the copy after $1 to show title bar, menu bar and controls as the screen does" \
        "($WORK/$name-top.png against $WORK/screen-$name-top.png); $differ pixels differ"
}

about_shown() { [ -n "$(about_window)" ]; }

# The About window: F2 shows it centred over the main window, frame to frame; Escape leaves it
# open; the user drags it by its title bar and closes it by its close box; shown again from the
# menu bar it stands where the user left it; Alt+F4 closes it.
check_about_under_wm() {
    focus_main
    key F2
    wait_until "$E2E_TIMEOUT" about_shown || fail "the About window after F2"
    local about ax ay aw ah mx my mw mh
    about=$(about_window)
    wait_until "$E2E_TIMEOUT" eval 'xprop -id "$about" _NET_FRAME_EXTENTS | grep -q =' \
        || fail "a frame around the About window"
    # The window takes its final place once its frame is known, a moment after it shows; a
    # person does not start a drag sooner than that.
    about_centred() {
        read -r ax ay aw ah < <(frame_geometry "$about")
        read -r mx my mw mh < <(frame_geometry "$MAIN")
        centred_on "$ax" "$aw" "$mx" "$mw" && centred_on "$ay" "$ah" "$my" "$mh"
    }
    wait_until "$E2E_TIMEOUT" about_centred \
        || fail "the About window's frame ($ax,$ay ${aw}x$ah) centred over the main window's ($mx,$my ${mw}x$mh)"

    # Escape leaves it open. Ctrl+C, which copies its number, comes after the Escape: once the
    # number is on the clipboard, the Escape has been handled.
    wait_keyboard "$about" "the About window"
    clear_clipboard
    key Escape ctrl+c
    wait_until "$E2E_TIMEOUT" clipboard_replaced || fail "Ctrl+C after Escape to copy the About window's number"
    about_shown || fail "the About window to stay open on Escape"

    # The frame's place is read while the button is still held: where the window manager has not
    # taken the press (now and then under Xvfb, the old placing code as well), the window has not
    # moved at all, and the drag is made again as a person would; a window that moved with the
    # pointer and is then found elsewhere has had its drag undone, and fails below.
    local x y attempt during
    for attempt in 1 2 3; do
        read -r x y < <(title_point "$about" 60)
        xdotool mousemove "$x" "$y" mousedown 1 mousemove $((x + 20)) $((y + 10)) sleep 0.1 \
            mousemove $((x - 100)) $((y - 120))
        # A busy window manager follows the pointer late: the frame is given a while to move.
        wait_until 10 eval '[ "$(frame_geometry "$about" | cut -d" " -f1-2)" != "$ax $ay" ]' || true
        during=$(frame_geometry "$about" | cut -d' ' -f1-2)
        xdotool mouseup 1
        [ "$during" != "$ax $ay" ] && break
        echo "The window manager did not take drag $attempt of the About window; again." >&2
        sleep 0.5
    done
    local left_at
    left_at="$((ax - 100)) $((ay - 120))"
    moved() { [ "$(frame_geometry "$about" | cut -d' ' -f1-2)" = "$left_at" ]; }
    wait_until "$E2E_TIMEOUT" moved || fail "the About window dragged by its title bar to $left_at; it is at $(frame_geometry "$about")"

    read -r x y < <(close_box "$about")
    xdotool mousemove "$x" "$y" click 1
    wait_until "$E2E_TIMEOUT" eval '! about_shown' || fail "the About window to close by its close box at ($x,$y)"

    # "О программе" on the menu bar, right of "Дополнительная информация": in the middle of its
    # caption, which starts between x 240 and 270 as the desktop's menu font is 8 or 9 points.
    click 290 $((-MB / 2))
    wait_until "$E2E_TIMEOUT" about_shown || fail "the About window from \"О программе\" on the menu bar"
    about=$(about_window)
    wait_until "$E2E_TIMEOUT" eval 'xprop -id "$about" _NET_FRAME_EXTENTS | grep -q =' \
        || fail "a frame around the About window shown again"
    [ "$(frame_geometry "$about" | cut -d' ' -f1-2)" = "$left_at" ] \
        || fail "the About window shown again where the user left it, $left_at; it is at $(frame_geometry "$about")"

    key alt+F4
    wait_until "$E2E_TIMEOUT" eval '! about_shown' || fail "the About window to close on Alt+F4"
}

# close_by_close_box: a click on the main window's close box; the status goes to EXIT_STATUS.
close_by_close_box() {
    local x y
    read -r x y < <(close_box "$MAIN")
    xdotool mousemove "$x" "$y" click 1
    wait_for_exit "a click on the close box at ($x,$y)"
}
