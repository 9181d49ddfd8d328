#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on a machine kept busy, as CI's shared machines and old laptops are: one
# CPU-bound loop per core, at normal priority, for the whole run of the command. The loops end
# with the command, however it ends; the command's status is this script's.
#   scripts/busy.sh [--loops N] <command> [arguments...]     e.g. scripts/busy.sh ./test.sh
# N defaults to the number of cores (nproc).
set -euo pipefail

loops=$(nproc)
if [ "${1:-}" = --loops ]; then
    loops=$2
    shift 2
fi
[ $# -gt 0 ] || { echo "usage: $0 [--loops N] <command> [arguments...]" >&2; exit 2; }

pids=()
stop_loops() {
    [ ${#pids[@]} -eq 0 ] || kill "${pids[@]}" 2>/dev/null || true
    wait "${pids[@]}" 2>/dev/null || true
    pids=()
}
trap stop_loops EXIT
trap 'exit 130' INT TERM

for _ in $(seq "$loops"); do
    # A subshell spinning in the shell itself: no package, no I/O, all CPU.
    (trap - EXIT INT TERM; while :; do :; done) &
    pids+=($!)
done
echo "busy.sh: $loops CPU-bound loops running (PIDs ${pids[*]}) while: $*" >&2

started=$SECONDS
status=0
"$@" || status=$?
echo "busy.sh: '$*' ended with status $status after $((SECONDS - started)) s under $loops loops" >&2
exit "$status"
