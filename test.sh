#!/usr/bin/env bash
# Installs what is missing, builds into build/ and runs the whole test suite, fuzzes the nominal
# library, then runs the suite again in a sanitizer build in build-asan/.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
varnel_install_deps "${VARNEL_BUILD_DEPS[@]}" "${VARNEL_RUN_DEPS[@]}"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j2
ctest --test-dir build --output-on-failure

# The nominal library under libFuzzer for about a minute.
fuzz/run.sh

# The same suite once more, built with AddressSanitizer and UndefinedBehaviorSanitizer: any
# error or leak fails it. tests/lsan.supp lists leaks that belong to third-party libraries.
# The cross build for Windows ("cross") comes out the same and is not repeated, nor are the
# Wayland runs ("wayland"): weston cannot load a seat module built with the sanitizers.
sanitize="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="$sanitize" \
      -DCMAKE_EXE_LINKER_FLAGS="$sanitize" -DCMAKE_SHARED_LINKER_FLAGS="$sanitize" \
      -DCMAKE_MODULE_LINKER_FLAGS="$sanitize"
cmake --build build-asan -j2
# Left out there besides the cross build: weston cannot load a sanitized module ("wayland"),
# and the run under a window manager ("wm") drags windows by mouse with timings that the
# slowed sanitized program does not keep; both run above on the normal build.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp" \
    ctest --test-dir build-asan --output-on-failure -LE 'cross|wayland|wm'
