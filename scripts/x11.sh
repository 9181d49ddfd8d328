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
