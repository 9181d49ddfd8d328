#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2024 The Варнел developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program and the benchmark programs (Release) into build-bench/ and prints one
# table of figures, all from this run. Comparisons with the bare Qt window alternate the two
# programs over VARNEL_BENCH_RUNS runs (default 12) and give medians.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
source scripts/x11.sh
varnel_install_deps "${VARNEL_BUILD_DEPS[@]}" "${VARNEL_RUN_DEPS[@]}" "${VARNEL_BENCH_DEPS[@]}"

build=${VARNEL_BENCH_BUILD:-build-bench}
runs=${VARNEL_BENCH_RUNS:-12}
rest_seconds=20

# The benchmark programs are left out of a build unless asked for; the tests are not needed here.
cmake --preset bench -B "$build" >/dev/null
cmake --build "$build" -j2 --target varnel varnel_help bare_window bench_calls startup_probe bench_compose bench_responsive bench_photo >/dev/null

varnel=$PWD/$build/bin/varnel
bare=$PWD/$build/bench/bare_window
probe=$PWD/$build/bench/startup_probe
calls=$PWD/$build/bench/bench_calls

work=$(mktemp -d)
program=
yardstick=
cleanup() {
    [ -n "$program" ] && kill "$program" 2>/dev/null || true
    [ -n "$yardstick" ] && kill "$yardstick" 2>/dev/null || true
    varnel_stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

# A display of our own; -br makes unpainted window content black, which the probe relies on.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
varnel_start_xvfb -br || { echo "The virtual X server did not start." >&2; exit 1; }

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One start of a program: milliseconds to its first painted window, and its peak RSS in kB.
measure_start() {
    local title=$1 exe=$2 tag=$3
    local ms
    ms=$("$probe" "$title" /usr/bin/time -v -o "$work/time" "$exe")
    echo "$ms" >>"$work/$tag.ms"
    awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time" >>"$work/$tag.rss"
}

echo "Start-up and memory: $runs runs of each, alternating ..." >&2
measure_start 'Варнел' "$varnel" warmup
measure_start 'Bare window' "$bare" warmup
for _ in $(seq "$runs"); do
    measure_start 'Варнел' "$varnel" varnel
    measure_start 'Bare window' "$bare" bare
done

# CPU at rest: the notice scrolling on the main window and the About window open with its face
# ticking. Over the same seconds, the bare window turns a caption of its own every 200 ms. Two
# spans: the notice's first round (about 21 s), in which each turn is shaped once, and a span
# after it. CPU time is read from the scheduler in nanoseconds, all threads together: the clock
# ticks of /proc/<pid>/stat are a hundredth of a second, too coarse for a few milliseconds a second.
echo "CPU at rest: 2 x ${rest_seconds} s with the About window open ..." >&2
"$varnel" &
program=$!
"$bare" notice &
yardstick=$!
main_window=$(varnel_wait_window 'Варнел') || { echo "The main window did not appear." >&2; exit 1; }
xdotool windowfocus --sync "$main_window" key F2
about_window=$(varnel_wait_window 'О программе' 30) || { echo "The About window did not open." >&2; exit 1; }
sleep 1
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ s += $1 } END { print s }'; }
percent() { awk -v ns="$1" -v s="$rest_seconds" 'BEGIN { printf "%.2f", ns / 1e7 / s }'; }
measure_rest() {
    local before before_bare
    before=$(cpu_ns "$program")
    before_bare=$(cpu_ns "$yardstick")
    sleep "$rest_seconds"
    echo "$(percent $(($(cpu_ns "$program") - before))) $(percent $(($(cpu_ns "$yardstick") - before_bare)))"
}
read -r cpu_first cpu_first_bare < <(measure_rest)
sleep 5
read -r cpu cpu_bare < <(measure_rest)
kill "$program" "$yardstick"
wait "$program" "$yardstick" 2>/dev/null || true
program=
yardstick=

echo "Calls: medians of 11 benchmark rounds ..." >&2
QT_QPA_PLATFORM=offscreen "$calls" -median 11 -csv >"$work/calls.csv"
# Lines: "Class::function","tag","WalltimeMilliseconds",value,total,iterations
call_us() { awk -F, -v f="$1" 'index($1, f) { print $4 * 1000 }' "$work/calls.csv"; }
pick_us=$(call_us colorPick)
lib_us=$(call_us libraryCall)
pictures_ms=$(awk -v u="$(call_us pictureSetUp)" 'BEGIN { print u / 1000 }')

start_v=$(median <"$work/varnel.ms")
start_b=$(median <"$work/bare.ms")
rss_v=$(median <"$work/varnel.rss")
rss_b=$(median <"$work/bare.rss")

verdict() { awk "BEGIN { exit !($1) }" && echo "met" || echo "MISSED"; }

# The goals, each beside the figure of this run that it judges.
start_goal=$(awk -v b="$start_b" 'BEGIN { print 1.05 * b }')
rss_goal_kb=$((rss_b + 3072))
cpu_goal=$(awk -v b="$cpu_bare" 'BEGIN { print (b < 0.3 ? b : 0.3) }')
cpu_first_goal=$(awk -v b="$cpu_first_bare" 'BEGIN { print (b < 0.3 ? b : 0.3) }')

printf '\n'
printf '| figure | Варнел | bare Qt window | goal | |\n'
printf '|---|---|---|---|---|\n'
printf '| start-up to first painted window (median of %d) | %.1f ms | %.1f ms | ≤ 1.05 × bare (%.1f ms); ratio %.2f | %s |\n' \
    "$runs" "$start_v" "$start_b" "$start_goal" \
    "$(awk -v a="$start_v" -v b="$start_b" 'BEGIN { print a / b }')" "$(verdict "$start_v <= $start_goal")"
printf '| peak RSS (median of %d) | %.1f MB | %.1f MB | ≤ bare + 3 MB (%.1f MB) | %s |\n' \
    "$runs" "$(awk -v k="$rss_v" 'BEGIN { print k / 1024 }')" "$(awk -v k="$rss_b" 'BEGIN { print k / 1024 }')" \
    "$(awk -v k="$rss_goal_kb" 'BEGIN { print k / 1024 }')" "$(verdict "$rss_v <= $rss_goal_kb")"
printf '| CPU at rest, notice in its first round (%d s from 1 s after About opened; bare: a caption turned every 200 ms) | %s %% of a core | %s %% | ≤ 0.3 %% and ≤ bare (%s %%) | %s |\n' \
    "$rest_seconds" "$cpu_first" "$cpu_first_bare" "$cpu_first_goal" "$(verdict "$cpu_first <= $cpu_first_goal")"
printf '| CPU at rest, after the first round (the next %d s but 5 s later) | %s %% of a core | %s %% | ≤ 0.3 %% and ≤ bare (%s %%) | %s |\n' \
    "$rest_seconds" "$cpu" "$cpu_bare" "$cpu_goal" "$(verdict "$cpu <= $cpu_goal")"
printf '| one colour pick (queryNominal, no painting) | %.1f µs | | < 50 µs | %s |\n' "$pick_us" "$(verdict "$pick_us < 50")"
printf '| one library call (six bands) | %.3f µs | | < 0.5 µs | %s |\n' "$lib_us" "$(verdict "$lib_us < 0.5")"
printf '| picture set-up (13 JPEG decodes) | %.2f ms | | < 3 ms | %s |\n' "$pictures_ms" "$(verdict "$pictures_ms < 3")"

# The compose engine, without a window: its own table (bench/README.md, "The compose engine").
echo "Compose engine: search and divider ..." >&2
printf '\n'
"$PWD/$build/bench/bench_compose" "${VARNEL_BENCH_COMPOSE_A:-1000}" "${VARNEL_BENCH_COMPOSE_B:-20}"

# The value window's thread while its heaviest search runs (bench/README.md, "Responsive").
echo "Compose window: answering during the widest search ..." >&2
printf '\n'
"$PWD/$build/bench/bench_responsive" "${VARNEL_BENCH_RESPONSIVE:-5}" 2>/dev/null

# The photo reader on the labelled photos beside the project, when they are there (bench/README.md,
# "The photo reader").
photos=../shared/photos/resistors
if [ -f "$photos/labels.csv" ]; then
    echo "Photo reader: every labelled photo ..." >&2
    printf '\n'
    QT_QPA_PLATFORM=offscreen "$PWD/$build/bench/bench_photo" "$photos"
fi
