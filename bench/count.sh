#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Counts instructions with callgrind, which the machine's load does not move, where bench.sh's
# times do: start-up to the first painted window (the program and the bare window), and the
# program at rest with the About window open. Uses the Release build in build-bench/ that
# bench.sh makes; writes the callgrind files into a folder (default: a new one under /tmp) and
# prints the totals. Open the files with callgrind_annotate --inclusive=yes for the breakdown.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
source scripts/x11.sh
varnel_install_deps "${VARNEL_BENCH_DEPS[@]}"

build=${VARNEL_BENCH_BUILD:-build-bench}
out=${1:-$(mktemp -d /tmp/varnel-counts.XXXXXX)}
rest_seconds=${VARNEL_COUNT_REST_SECONDS:-10}
# Seconds from the About window's opening to the count at rest: a full turn of the notice takes
# about 21 s, and its turns are drawn from glyphs shaped once only from the second time round.
settle_seconds=${VARNEL_COUNT_SETTLE_SECONDS:-25}
mkdir -p "$out"
varnel=$PWD/$build/bin/varnel
[ -x "$varnel" ] || { echo "No $varnel: run ./bench.sh once first." >&2; exit 1; }

export LANG=C.UTF-8 LC_ALL=C.UTF-8
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
VARNEL_XVFB_PID=
program=
cleanup() {
    [ -n "$program" ] && kill "$program" 2>/dev/null || true
    [ -n "$VARNEL_XVFB_PID" ] && { kill "$VARNEL_XVFB_PID" 2>/dev/null; wait "$VARNEL_XVFB_PID" 2>/dev/null; } || true
}
trap cleanup EXIT
varnel_start_xvfb -br || { echo "The virtual X server did not start." >&2; exit 1; }

# The probe closes each window once it is painted, so a count runs to the first paint and the
# close that follows (a few hundred thousand instructions).
grind=(valgrind --tool=callgrind)
"$build/bench/startup_probe" 'Варнел' "${grind[@]}" --callgrind-out-file="$out/start.varnel" "$varnel" >/dev/null 2>&1
"$build/bench/startup_probe" 'Bare window' "${grind[@]}" --callgrind-out-file="$out/start.bare" \
    "$PWD/$build/bench/bare_window" >/dev/null 2>&1

# At rest: instrumented only from a few seconds after the About window opened, for rest_seconds.
"${grind[@]}" --instr-atstart=no --callgrind-out-file="$out/rest.varnel" "$varnel" >/dev/null 2>&1 &
program=$!
main_window=$(varnel_wait_window 'Варнел' 60) || { echo "The main window did not appear." >&2; exit 1; }
xdotool windowfocus --sync "$main_window" key F2
varnel_wait_window 'О программе' 60 >/dev/null || { echo "The About window did not open." >&2; exit 1; }
sleep "$settle_seconds"
callgrind_control -i on "$program" >/dev/null 2>&1
sleep "$rest_seconds"
callgrind_control -d "$program" >/dev/null 2>&1
kill "$program"
wait "$program" 2>/dev/null || true
program=

total() { callgrind_annotate "$1" 2>/dev/null | awk '/PROGRAM TOTALS/ { print $1; exit }'; }
echo "Instructions (callgrind files in $out):"
echo "  start-up to first paint, Варнел:      $(total "$out/start.varnel")"
echo "  start-up to first paint, bare window: $(total "$out/start.bare")"
for dump in "$out"/rest.varnel.*; do
    [ -s "$dump" ] && echo "  ${rest_seconds} s at rest, About open:            $(total "$dump")"
done
