# SPDX-FileCopyrightText: 2024 The Варнел developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the end-to-end scripts: a private X server, bare or with the window manager
# named by VARNEL_E2E_WM (openbox), the program started from a copy of its folder or from the
# build, and helpers that drive it from outside with xdotool and read what it shows.
#
# The program's layout, in client coordinates (below the menu bar):
#   radio buttons "Четыре" (8,32), "Пять" (288,32), "Шесть" (560,32);
#   colour boxes band1Box..band6Box at (8|112|216|320|424|528, 113), 97 × 21 (y 56 inside the panel at 57);
#   the picture panel at (0,145), 632 × 120; the memo at (2,314), 628 × 45 with its frame.
# Inside the picture panel: band 1 at (224,26) 13 × 62, bands 2..5 at (264|296|328|360, 34)
# 16 × 46, band 6 at (400,26) 13 × 62; the link picture at (544,8); the link label at (92,94).

set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/x11.sh"
export LANG=C.UTF-8 LC_ALL=C.UTF-8
# Links must reach the stand-in xdg-open, whatever the machine's browser settings say.
unset BROWSER DEFAULT_BROWSER WAYLAND_DISPLAY XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID
export QT_QPA_PLATFORM=xcb

# Waits are bounded polls; the bound is generous because a sanitizer build on a busy machine
# starts and answers slowly (scripts/busy.sh).
E2E_TIMEOUT=${VARNEL_E2E_TIMEOUT:-60}

CLIENT_W=632
CLIENT_H=368
BOX_X=(8 112 216 320 424 528)
BOX_Y=113
PANEL_Y=145
BAND_X=(224 264 296 328 360 400)
BAND_Y=(26 34 34 34 34 26)
BAND_W=(13 16 16 16 16 13)

WORK=
VARNEL_XVFB_PID=
WM_PID=
PROGRAM_PID=
WINDOW_PID=
MAIN=
MB=
shots=0

# Makes the test's folder and removes it at the end unless the test failed.
e2e_init() {
    WORK=$(mktemp -d "${TMPDIR:-/tmp}/varnel-$1.XXXXXX")
    chmod 755 "$WORK"
    mkdir -m 700 "$WORK/runtime"
    export XDG_RUNTIME_DIR="$WORK/runtime"
    trap e2e_cleanup EXIT
}

e2e_cleanup() {
    local status=$?
    if [ -n "$PROGRAM_PID" ] && kill -0 "$PROGRAM_PID" 2>/dev/null; then
        # Started through a launcher (a session bus of its own), the program is its child: the
        # launcher ends by itself after it and takes down what it started.
        if [ -n "$WINDOW_PID" ] && [ "$WINDOW_PID" != "$PROGRAM_PID" ]; then
            kill "$WINDOW_PID" 2>/dev/null || true
            wait_until 10 program_ended || true
        fi
        kill "$PROGRAM_PID" 2>/dev/null || true
        wait "$PROGRAM_PID" 2>/dev/null || true
    fi
    if [ -n "$WM_PID" ]; then
        kill "$WM_PID" 2>/dev/null || true
        wait "$WM_PID" 2>/dev/null || true
    fi
    varnel_stop_xvfb
    if [ "$status" -eq 0 ]; then
        chmod -R u+w "$WORK" # a test may have locked a folder
        rm -rf "$WORK"
    else
        echo "Kept for inspection: $WORK" >&2
    fi
}

# fail <what was expected>: saves a screenshot of the whole screen beside the test's files.
fail() {
    echo "FAIL: $*" >&2
    if [ -n "${DISPLAY:-}" ] && [ -n "$VARNEL_XVFB_PID" ]; then
        shots=$((shots + 1))
        import -window root "$WORK/failure-$shots.png" 2>/dev/null \
            && echo "Screenshot: $WORK/failure-$shots.png" >&2
    fi
    [ -s "$WORK/program.log" ] && { echo "--- program output:" >&2; cat "$WORK/program.log" >&2; }
    exit 1
}

# wait_until <seconds> <command...>: polls every 50 ms, bounded by the clock (scripts/x11.sh).
wait_until() { varnel_wait_until "$@"; }

# start_xvfb [Xvfb options...]: starts the test's own X server (scripts/x11.sh), its output kept
# beside the test's files.
start_xvfb() {
    local status=0
    VARNEL_XVFB_LOG="$WORK/xvfb.log" varnel_start_xvfb "$@" || status=$?
    case $status in
        0) ;;
        1) fail "Xvfb to report its display (see $WORK/xvfb.log)" ;;
        *) fail "the X server on $DISPLAY to answer" ;;
    esac
}

under_wm() { [ -n "${VARNEL_E2E_WM:-}" ]; }

# Starts the window manager named by VARNEL_E2E_WM, if any, with a home of its own so that no
# user's settings reach it: it runs with its stock configuration, as on a fresh desktop.
start_wm() {
    under_wm || return 0
    mkdir -p "$WORK/wm-home"
    HOME="$WORK/wm-home" XDG_CONFIG_HOME="$WORK/wm-home/.config" XDG_CACHE_HOME="$WORK/wm-home/.cache" \
        XDG_CONFIG_DIRS=/etc/xdg "$VARNEL_E2E_WM" --sm-disable >"$WORK/wm.log" 2>&1 &
    WM_PID=$!
    wait_until 10 wm_running || fail "$VARNEL_E2E_WM to manage the screen (see $WORK/wm.log)"
}

# A window manager announces itself on the root window (EWMH).
wm_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' \
        && kill -0 "$WM_PID" 2>/dev/null
}

# Puts a stand-in xdg-open first on PATH: it records every target it is asked to open.
install_xdg_open() {
    mkdir -p "$WORK/stubs"
    cat >"$WORK/stubs/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$*" >>"$WORK/opened"
EOF
    chmod 755 "$WORK/stubs/xdg-open"
    export PATH="$WORK/stubs:$PATH"
}

# Before the program runs as another user: the sanitizer options (a sanitizer build's test
# run sets them) may name files in the checkout, which may lie in a folder only its owner can
# enter. Each such file is copied into the test's folder, readable by all, and the option
# points at the copy.
share_sanitizer_files() {
    local var part file i copies=0
    local -a parts
    mkdir -p "$WORK/sanitizer"
    chmod 755 "$WORK/sanitizer"
    for var in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
        [ -n "${!var:-}" ] || continue
        IFS=: read -ra parts <<<"${!var}"
        for i in "${!parts[@]}"; do
            part=${parts[i]}
            [[ $part == suppressions=* ]] || continue
            file=${part#suppressions=}
            file=${file#[\"\']}
            file=${file%[\"\']}
            copies=$((copies + 1))
            cp "$file" "$WORK/sanitizer/$copies.supp" || fail "a readable copy of $file for the other user"
            chmod 644 "$WORK/sanitizer/$copies.supp"
            parts[i]="suppressions=$WORK/sanitizer/$copies.supp"
        done
        export "$var=$(IFS=:; echo "${parts[*]}")"
    done
}

# Copies the program folder (executable, dll/, doc/, picture folder) to $WORK/bin.
copy_program() {
    cp -a "$(dirname "$1")" "$WORK/bin"
    chmod -R a+rX "$WORK/bin"
}

# start_program <executable> [command prefix...]: starts it with a private HOME and waits
# for its main window; sets PROGRAM_PID (the process started, which may be a launcher such as
# dbus-run-session), WINDOW_PID (the program's own, which owns its windows), MAIN and MB (the
# menu bar's height).
start_program() {
    local exe=$1
    shift
    mkdir -p "$WORK/home"
    chmod 777 "$WORK/home"
    HOME="$WORK/home" "$@" "$exe" >"$WORK/program.log" 2>&1 &
    PROGRAM_PID=$!
    wait_until "$E2E_TIMEOUT" find_main_window || fail "a visible window titled \"Варнел\""
    WINDOW_PID=$(xdotool getwindowpid "$MAIN" 2>/dev/null || echo "$PROGRAM_PID")
    local geometry width height
    geometry=$(xwininfo -id "$MAIN")
    width=$(awk '/^  Width:/ {print $2}' <<<"$geometry")
    height=$(awk '/^  Height:/ {print $2}' <<<"$geometry")
    MB=$((height - CLIENT_H))
    [ "$width" -eq "$CLIENT_W" ] || fail "the main window $CLIENT_W wide, it is $width"
    [ "$MB" -gt 10 ] && [ "$MB" -lt 60 ] || fail "a menu bar above a $CLIENT_H-high client area, window is $height high"
}

find_main_window() {
    MAIN=$(xdotool search --onlyvisible --name '^Варнел$' 2>/dev/null | head -n1)
    [ -n "$MAIN" ]
}

# The visible windows of the program other than the main window: popups, dialogs, message boxes.
other_windows() {
    xdotool search --onlyvisible --pid "$WINDOW_PID" 2>/dev/null | grep -vx "$MAIN" || true
}

has_other_window() { [ -n "$(other_windows)" ]; }
no_other_window() { [ -z "$(other_windows)" ]; }

# The top-level window that has the keyboard (X's input focus), or nothing.
# The About window's id while it is shown.
about_window() { xdotool search --onlyvisible --name '^О программе$' 2>/dev/null | head -n1; }
# The window "Подбор номинала" while it is shown, and whether it is.
finder_window() { xdotool search --onlyvisible --name '^Подбор номинала$' 2>/dev/null | head -n1; }
finder_shown() { [ -n "$(finder_window)" ]; }
finder_gone() { [ -z "$(finder_window)" ]; }

# open_finder_under_wm <exe>: a 1920 × 1080 screen, the window manager, the program; once the
# manager has framed the main window and it has the keyboard, F3 opens "Подбор номинала", whose
# id is then in FINDER and which has the keyboard on return.
framed() { xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q =; }
open_finder_under_wm() {
    start_xvfb -screen 0 1920x1080x24
    start_wm
    start_program "$1"
    wait_until "$E2E_TIMEOUT" framed "$MAIN" || fail "a frame around the main window"
    focus_main
    wait_keyboard "$MAIN" "the main window"
    key F3
    wait_until "$E2E_TIMEOUT" finder_shown || fail "F3 to open \"Подбор номинала\""
    FINDER=$(finder_window)
    wait_keyboard "$FINDER" "\"Подбор номинала\""
}

# first_answer_copied <what the row starts with>: on "Составить", a click on the answers list's
# first row (client coordinates as the page is laid out at scale 1 with the program's fonts:
# below the kind of part and the set of parts) and Ctrl+C copy it; true once the copied row
# starts so. Waited for with wait_until, since the search lists its answers when it is done.
ANSWERS_X=120
ANSWERS_Y=401
first_answer_copied() {
    local x y w h
    read -r x y w h < <(window_geometry "$FINDER")
    clear_clipboard
    xdotool mousemove $((x + ANSWERS_X)) $((y + ANSWERS_Y)) click 1
    key ctrl+c
    wait_until 5 clipboard_replaced || return 1
    [[ $(clipboard_text) == "$1"* ]]
}

# without_notice <picture> <out> [top]: the picture with the notice's rows blacked out, its
# client area starting at row top (0 unless given). The notice turns every 200 ms, so two
# pictures of the window are compared without it.
without_notice() {
    local top=${3:-0}
    convert "$1" -fill black -draw "rectangle 0,$((top + 265)) 10000,$((top + 290))" "$2"
}

focused_window() { xdotool getwindowfocus 2>/dev/null || true; }
has_keyboard() { [ "$(focused_window)" = "$1" ]; }

# wait_keyboard <window> <what it is>: waits until keys go to that window. A window maps a while
# before the program gives it the keyboard, the longer the busier the machine; a key sent in
# between goes to the window that had the keyboard, and a modal dialog's owner drops it.
wait_keyboard() {
    wait_until "$E2E_TIMEOUT" has_keyboard "$1" \
        || fail "$2 (window $1) to have the keyboard; window $(focused_window) has it"
}

# window_geometry <window>: "x y w h" of the window's own area (menu bar and client) on the screen.
window_geometry() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X:/ {x = $NF} /Absolute upper-left Y:/ {y = $NF}
        /^  Width:/ {w = $2} /^  Height:/ {h = $2} END {print x, y, w, h}'
}

# frame_geometry <window>: "x y w h" of the window with the frame the window manager draws
# around it, from the extents the manager announces (left, right, top, bottom).
frame_geometry() {
    local x y w h l r t b
    read -r x y w h < <(window_geometry "$1")
    [ -n "$h" ] || fail "window $1 on the screen"
    read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ,)
    [ -n "$b" ] || fail "the window manager to announce _NET_FRAME_EXTENTS on window $1"
    echo $((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))
}

# click <client x> <client y>: a left click in the main window's client area.
click() {
    xdotool mousemove --window "$MAIN" "$1" $(($2 + MB)) click 1
}

# Without a window manager nobody gives the window the keyboard: a click on a bare spot does.
focus_main() {
    click 150 10
}

# key <keys...>: keys to whatever has the keyboard now.
key() {
    xdotool key --delay 20 "$@"
}

# popup_geometry: "x y w h" of the one window the program shows besides the main one.
popup_geometry() {
    local id
    id=$(other_windows | head -n1)
    xdotool getwindowgeometry --shell "$id" | awk -F= '
        $1 == "X" {x = $2} $1 == "Y" {y = $2} $1 == "WIDTH" {w = $2} $1 == "HEIGHT" {h = $2}
        END {print x, y, w, h}'
}

# With no window manager the keyboard follows the pointer: keys for a dialog need the pointer on
# it, and the dialog must have taken the keyboard.
point_at_other_window() {
    local x y w h
    read -r x y w h < <(popup_geometry)
    xdotool mousemove $((x + w / 2)) $((y + h / 2))
    wait_keyboard "$(other_windows | head -n1)" "the program's other window"
}

# pick_by_keyboard <box 1..6> <how many Down presses>: opens and closes the box's list to
# give it the keyboard, then moves its selection down, each step a pick.
pick_by_keyboard() {
    local box=$1 downs=$2
    click $((BOX_X[box - 1] + 48)) $((BOX_Y + 10))
    wait_until "$E2E_TIMEOUT" has_other_window || fail "the list of colour box $box to open"
    key Escape
    wait_until "$E2E_TIMEOUT" no_other_window || fail "the list of colour box $box to close on Escape"
    local keys=()
    for ((i = 0; i < downs; i++)); do keys+=(Down); done
    key "${keys[@]}"
}

# pick_reading <Down presses of box 1> [of box 2 ...]: picks a reading by keyboard, box by box
# from the first.
pick_reading() {
    local box=1 downs
    for downs in "$@"; do
        pick_by_keyboard "$box" "$downs"
        box=$((box + 1))
    done
}

# pick_by_mouse <box 1..6> <item index from 0> <items in the list>: clicks the box, then the item.
pick_by_mouse() {
    local box=$1 item=$2 count=$3
    click $((BOX_X[box - 1] + 48)) $((BOX_Y + 10))
    wait_until "$E2E_TIMEOUT" has_other_window || fail "the list of colour box $box to open"
    local x y w h
    read -r x y w h < <(popup_geometry)
    # The list ignores a button release within the double-click interval (400 ms) of opening,
    # taking it for the end of the click that opened it; a person is never that quick.
    sleep 0.45
    # The list shows eight rows at most, each 13 pixels high, inside a one-pixel frame.
    [ "$item" -lt 8 ] || fail "pick_by_mouse reaches the first eight rows only, not row $item"
    local rows=$((count < 8 ? count : 8))
    xdotool mousemove $((x + w / 2)) $((y + 1 + (h - 2) * (2 * item + 1) / (2 * rows))) click 1
    wait_until "$E2E_TIMEOUT" no_other_window || fail "the list of colour box $box to close after the pick"
}

# clipboard_has <type>: the clipboard offers that type now.
clipboard_has() {
    xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -qx "$1"
}

clipboard_text() { xclip -selection clipboard -o 2>/dev/null || true; }

# Puts a placeholder text on the clipboard, so that nothing copied earlier can pass for what
# a test copies next.
CLIPBOARD_PLACEHOLDER="placeholder $$"
clear_clipboard() {
    printf '%s' "$CLIPBOARD_PLACEHOLDER" | xclip -selection clipboard -i
    wait_until 10 eval '[ "$(clipboard_text)" = "$CLIPBOARD_PLACEHOLDER" ]' || fail "xclip to own the clipboard"
}
clipboard_replaced() { [ "$(clipboard_text)" != "$CLIPBOARD_PLACEHOLDER" ]; }

# copy_picture <png file>: Ctrl+C, then the picture from the clipboard.
copy_picture() {
    clear_clipboard
    focus_main
    key ctrl+c
    wait_until "$E2E_TIMEOUT" clipboard_has image/png || fail "a picture on the clipboard after Ctrl+C"
    xclip -selection clipboard -t image/png -o >"$1"
    local size
    size=$(identify -format '%wx%h' "$1")
    [ "$size" = "632x120" ] || fail "a 632x120 picture on the clipboard, got $size ($1)"
}

# The twelve band colours as their strips show them about 25 rows down the strip. Silver's strip is
# polished metal in stripes: 25 rows down lies on a highlight, 1,225 times its plain 144.
declare -A STRIP=(
    [brown]="114 65 31" [red]="158 8 9" [orange]="201 85 10" [yellow]="229 227 10"
    [green]="11 161 10" [blue]="11 11 161" [violet]="114 0 140" [grey]="96 95 100"
    [white]="224 224 234" [black]="0 0 0" [gold]="154 113 28" [silver]="176 176 176"
)

# pixel <png> <x> <y>: "r g b".
pixel() {
    local raw="$1.rgb" width
    [ -f "$raw" ] || convert "$1" -depth 8 "rgb:$raw"
    width=$(identify -format '%w' "$1")
    od -An -tu1 -v -j $(((${3} * width + ${2}) * 3)) --read-bytes=3 "$raw" | awk '{print $1, $2, $3}'
}

# nearest_strip "r g b": the band colour nearest to that pixel and the distance to it.
nearest_strip() {
    local name best= bestd=
    local r g b sr sg sb d
    read -r r g b <<<"$1"
    for name in "${!STRIP[@]}"; do
        read -r sr sg sb <<<"${STRIP[$name]}"
        d=$(((r - sr) * (r - sr) + (g - sg) * (g - sg) + (b - sb) * (b - sb)))
        if [ -z "$bestd" ] || [ "$d" -lt "$bestd" ]; then
            best=$name
            bestd=$d
        fi
    done
    echo "$best $bestd"
}

# check_bands <png> <colour of band 1> ... : each band's strip, sampled in its middle column
# 25 rows down, is nearest to the expected colour of the twelve and close to it.
check_bands() {
    local png=$1
    shift
    local band=0 expected x y rgb name distance
    for expected in "$@"; do
        x=$((BAND_X[band] + BAND_W[band] / 2))
        y=$((BAND_Y[band] + 25))
        band=$((band + 1))
        rgb=$(pixel "$png" "$x" "$y")
        read -r name distance < <(nearest_strip "$rgb")
        # 16 per channel at most: the body around a missing band is farther than that from silver and white.
        if [ "$name" != "$expected" ] || [ "$distance" -gt $((3 * 16 * 16)) ]; then
            fail "band $band $expected at picture ($x,$y) of $png, found ($rgb), nearest $name"
        fi
    done
}

# The items of "Файл", from 0: "Копировать форму", "Копировать изображение в буфер",
# "Сохранить в файле", "Выход".
FILE_MENU_ITEMS=4

# file_menu_item <index>: opens "Файл" with a click on the menu bar and clicks that item.
file_menu_item() {
    focus_main
    click 20 $((-MB / 2))
    wait_until "$E2E_TIMEOUT" has_other_window || fail "the menu \"Файл\" to open"
    local x y w h
    read -r x y w h < <(popup_geometry)
    xdotool mousemove $((x + w / 3)) $((y + h * (2 * $1 + 1) / (2 * FILE_MENU_ITEMS))) click 1
}

# exit_by_menu: "Файл", then its last item "Выход"; waits for the program to end and
# returns its exit status in EXIT_STATUS.
exit_by_menu() {
    file_menu_item 3
    wait_for_exit "\"Выход\""
}

# wait_for_exit <what ended it>: waits for the program to end; its status goes to EXIT_STATUS.
wait_for_exit() {
    wait_until "$E2E_TIMEOUT" program_ended || fail "the program to end after $1"
    EXIT_STATUS=0
    wait "$PROGRAM_PID" || EXIT_STATUS=$?
    PROGRAM_PID=
}

# Ended means gone or a zombie waiting for us to collect its status.
program_ended() {
    local state
    state=$(ps -o stat= -p "$PROGRAM_PID" 2>/dev/null || true)
    [ -z "$state" ] || [[ $state == Z* ]]
}
