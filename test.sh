#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2024 The Варнел developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds into build/ and runs the whole test suite, fuzzes the nominal
# library, then runs the suite again in a sanitizer build in build-asan/. Prints at the end how
# long each phase took. scripts/busy.sh ./test.sh runs it all on a machine kept busy.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh

# phase <name> <command...>: runs the command and notes how long it took; the notes are
# printed when the script ends, whether it passes or fails.
timings=()
phase() {
    local name=$1 started=$SECONDS status=0
    shift
    "$@" || status=$?
    timings+=("$(printf '%-22s %5d s' "$name" $((SECONDS - started)))")
    return "$status"
}
print_timings() {
    local status=$?
    echo "--- test.sh: $( [ "$status" -eq 0 ] && echo passed || echo "failed ($status)" ) after $SECONDS s"
    printf '    %s\n' "${timings[@]}"
}
trap print_timings EXIT

phase "packages" varnel_install_deps "${VARNEL_BUILD_DEPS[@]}" "${VARNEL_RUN_DEPS[@]}"

phase "build" eval 'cmake --preset default && cmake --build --preset default -j2'
phase "tests" ctest --preset default

# The nominal library under libFuzzer for about a minute.
phase "fuzzers" fuzz/fuzz.sh

# The same suite once more, built with AddressSanitizer and UndefinedBehaviorSanitizer: any
# error or leak fails it. tests/support/lsan.supp lists leaks that belong to third-party libraries.
# The flags and the run's options are those of the "sanitizers" presets (CMakePresets.json),
# which leave out the cross build for Windows ("cross"), which comes out the same, the Wayland
# runs ("wayland": weston cannot load a seat module built with the sanitizers) and the run under
# a window manager ("wm", whose mouse drags the slowed program does not keep up with); both run
# above on the normal build.
phase "sanitizer build" eval 'cmake --preset sanitizers && cmake --build --preset sanitizers -j2'
phase "sanitizer tests" ctest --preset sanitizers
