# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the Wayland test scripts: a headless weston of their own.

# Starts weston's headless backend with the pixman renderer on a socket name of its own, in a
# fresh runtime folder (mode 0700, as the protocol library demands), and waits for its socket.
# $1 is the seat module (tests/wayland/seat.c), loaded only when given. --debug lets
# weston-screenshooter read the output. A solid background and no panel leave on the screen
# only what clients draw. Exports WAYLAND_DISPLAY, XDG_RUNTIME_DIR and QT_QPA_PLATFORM; sets
# VARNEL_WESTON_PID and VARNEL_WESTON_DIR.
varnel_start_weston() {
    local seat=${1:-}
    VARNEL_WESTON_DIR=$(mktemp -d)
    chmod 700 "$VARNEL_WESTON_DIR"
    local socket="varnel-$$-$RANDOM"
    cat >"$VARNEL_WESTON_DIR/weston.ini" <<INI
[core]
idle-time=0
[shell]
background-color=0xff203040
panel-position=none
INI
    local modules=()
    # weston looks for a module given by a relative path in its own module folder.
    [ -n "$seat" ] && modules=(--modules="$(realpath "$seat")")
    XDG_RUNTIME_DIR=$VARNEL_WESTON_DIR weston --backend=headless-backend.so --use-pixman \
        --width=1024 --height=768 --socket="$socket" --debug --config="$VARNEL_WESTON_DIR/weston.ini" \
        "${modules[@]}" --log="$VARNEL_WESTON_DIR/weston.log" >/dev/null 2>&1 &
    VARNEL_WESTON_PID=$!
    # Bounded by the clock, generously: a busy machine starts weston slowly.
    local deadline=$((SECONDS + 60))
    while [ "$SECONDS" -lt "$deadline" ]; do
        [ -S "$VARNEL_WESTON_DIR/$socket" ] && break
        kill -0 "$VARNEL_WESTON_PID" 2>/dev/null || break
        sleep 0.05
    done
    if [ ! -S "$VARNEL_WESTON_DIR/$socket" ]; then
        echo "weston did not start:" >&2
        cat "$VARNEL_WESTON_DIR/weston.log" >&2
        return 1
    fi
    export XDG_RUNTIME_DIR=$VARNEL_WESTON_DIR WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
}

varnel_stop_weston() {
    if [ -n "${VARNEL_WESTON_PID:-}" ]; then
        kill "$VARNEL_WESTON_PID" 2>/dev/null
        wait "$VARNEL_WESTON_PID" 2>/dev/null
        VARNEL_WESTON_PID=
    fi
    [ -n "${VARNEL_WESTON_DIR:-}" ] && rm -rf "$VARNEL_WESTON_DIR"
    VARNEL_WESTON_DIR=
}
