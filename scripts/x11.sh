# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by run.sh, bench.sh and the end-to-end tests (tests/e2e/lib.sh): the one way this
# project starts a virtual X server, and waits on what it shows.

# varnel_wait_until <seconds> <command...>: polls every 50 ms; non-zero when time runs out. The
# bound is on the clock, not on the number of tries, as some commands take a while themselves.
varnel_wait_until() {
    local deadline=$((${EPOCHREALTIME/./} + $1 * 1000000))
    shift
    while true; do
        "$@" && return 0
        [ "${EPOCHREALTIME/./}" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

# Prints the id of the first visible window whose title is exactly $1, waiting up to $2
# seconds (default 60, for a busy machine); fails when none shows.
varnel_wait_window() {
    local title=$1 seconds=${2:-60} window=
    # shellcheck disable=SC2317 # called through varnel_wait_until
    _varnel_window_found() { window=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n1); [ -n "$window" ]; }
    varnel_wait_until "$seconds" _varnel_window_found || return 1
    echo "$window"
}

# varnel_start_xvfb [Xvfb arguments...]: starts Xvfb with a 1024x768 screen on a display it
# picks itself (-displayfd), so that it never collides with another X server, parallel tests'
# included, and exports DISPLAY once the server answers. -noreset keeps the server from
# resetting when that first probe disconnects, which would refuse the next client for a
# moment. The arguments go to Xvfb after the defaults, so "-screen 0 800x600x24" replaces the
# screen. The server's output goes to the file VARNEL_XVFB_LOG names, if any. Sets
# VARNEL_XVFB_PID; returns 1 when no display is reported within 10 s, 2 when the server does
# not answer within 10 s.
varnel_start_xvfb() {
    local numbers
    numbers=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset "$@" \
        3>"$numbers" >"${VARNEL_XVFB_LOG:-/dev/null}" 2>&1 &
    VARNEL_XVFB_PID=$!
    if ! varnel_wait_until 10 test -s "$numbers"; then
        rm -f "$numbers"
        return 1
    fi
    export DISPLAY=":$(head -n1 "$numbers")"
    rm -f "$numbers"
    varnel_wait_until 10 xdpyinfo >/dev/null 2>&1 || return 2
}

# varnel_stop_xvfb: stops the server varnel_start_xvfb started, if any. Waiting lets it remove
# its socket before another server may take the display.
varnel_stop_xvfb() {
    [ -n "${VARNEL_XVFB_PID:-}" ] || return 0
    kill "$VARNEL_XVFB_PID" 2>/dev/null || true
    wait "$VARNEL_XVFB_PID" 2>/dev/null || true
    VARNEL_XVFB_PID=
}
