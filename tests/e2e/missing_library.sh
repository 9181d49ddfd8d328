#!/usr/bin/env bash
# Without dll/Кельмира.so beside it the program does not start: the loader says which
# library is missing and the process ends with a non-zero status.
#   missing_library.sh <path to the varnel executable>
source "$(dirname "$0")/lib.sh"
e2e_init missing-library
copy_program "$1"
rm "$WORK/bin/dll/Кельмира.so"

status=0
# No display: the loader gives up before the program could ask for one.
env -u DISPLAY HOME="$WORK" "$WORK/bin/varnel" >"$WORK/program.log" 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "a non-zero exit status without the nominal library"
grep -q "error while loading shared libraries: Кельмира.so" "$WORK/program.log" \
    || fail "the loader's message naming Кельмира.so"
echo "PASS: exit status $status, $(head -n1 "$WORK/program.log")"
