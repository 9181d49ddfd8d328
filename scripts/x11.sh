# Sourced by run.sh and bench.sh.

# Prints the id of the first visible window whose title is exactly $1, waiting up to $2
# tenths of a second (default 100); fails when none shows.
varnel_wait_window() {
    local title=$1 tries=${2:-100} window
    for _ in $(seq "$tries"); do
        window=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n1)
        [ -n "$window" ] && { echo "$window"; return 0; }
        sleep 0.1
    done
    return 1
}

# Starts Xvfb on a display it picks itself (-displayfd), so it never collides with another X
# server, and exports DISPLAY once the server answers. -noreset keeps the server from resetting
# when that first probe disconnects, which would refuse the next client for a moment. Further
# arguments go to Xvfb. Sets VARNEL_XVFB_PID.
varnel_start_xvfb() {
    local numbers
    numbers=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset "$@" 3>"$numbers" >/dev/null 2>&1 &
    VARNEL_XVFB_PID=$!
    for _ in $(seq 200); do [ -s "$numbers" ] && break; sleep 0.05; done
    [ -s "$numbers" ] || { rm -f "$numbers"; return 1; }
    export DISPLAY=":$(head -n1 "$numbers")"
    rm -f "$numbers"
    for _ in $(seq 200); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.05; done
    return 1
}
