#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2024 The Варнел developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The program starts only with its own library: the loader binds dll/Кельмира.so beside the
# executable and every symbol in it at load.
#   missing_library.sh <path to the varnel executable> <a Кельмира.so that exports nothing>
# - without dll/Кельмира.so the loader names the library and the process ends non-zero;
# - with a Кельмира.so there that lacks GetResistNominal the loader names the function and the
#   process ends non-zero before any window is mapped (not at the first pick);
# - a Кельмира.so first on LD_LIBRARY_PATH does not replace the one in dll/.
source "$(dirname "$0")/lib.sh"
hollow=$2
[ -f "$hollow" ] || { echo "FAIL: no stand-in library at '$hollow'" >&2; exit 1; }
e2e_init missing-library
copy_program "$1"
start_xvfb
mkdir "$WORK/elsewhere"
cp "$hollow" "$WORK/elsewhere/Кельмира.so"
cp "$WORK/bin/dll/Кельмира.so" "$WORK/own.so"

# run_until_end <what the loader must say>: starts the program with an X server to show its
# window on, had it got past the loader, and waits for it to end by itself.
run_until_end() {
    HOME="$WORK" "$WORK/bin/varnel" >"$WORK/program.log" 2>&1 &
    PROGRAM_PID=$!
    wait_until "$E2E_TIMEOUT" program_ended || fail "the program to end at load"
    local status=0
    wait "$PROGRAM_PID" || status=$?
    PROGRAM_PID=
    [ "$status" -ne 0 ] || fail "a non-zero exit status"
    grep -q "$1" "$WORK/program.log" || fail "the loader's message \"$1\""
    echo "PASS: exit status $status, $(head -n1 "$WORK/program.log")"
}

rm "$WORK/bin/dll/Кельмира.so"
run_until_end "error while loading shared libraries: Кельмира.so"

cp "$hollow" "$WORK/bin/dll/Кельмира.so"
run_until_end "undefined symbol: GetResistNominal"

# The program's own library back in dll/, the hollow one first on the search path: the
# window opens and the process has mapped the library from dll/ and no other.
cp "$WORK/own.so" "$WORK/bin/dll/Кельмира.so"
start_program "$WORK/bin/varnel" env LD_LIBRARY_PATH="$WORK/elsewhere${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
mapped=$(grep -o '/.*Кельмира\.so' "/proc/$PROGRAM_PID/maps" | sort -u)
[ "$mapped" = "$WORK/bin/dll/Кельмира.so" ] \
    || fail "only $WORK/bin/dll/Кельмира.so mapped with LD_LIBRARY_PATH=$WORK/elsewhere, found: $mapped"
exit_by_menu
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status 0 after \"Выход\", got $EXIT_STATUS"
echo "PASS: $mapped used with a hollow Кельмира.so first on LD_LIBRARY_PATH"
