#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2024 The Варнел developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds into build/ and runs the whole test suite, fuzzes the nominal
# library, then runs the suite again in a sanitizer build in build-asan/.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
varnel_install_deps "${VARNEL_BUILD_DEPS[@]}" "${VARNEL_RUN_DEPS[@]}"

cmake --preset default
cmake --build --preset default -j2
ctest --preset default

# The nominal library under libFuzzer for about a minute.
fuzz/run.sh

# The same suite once more, built with AddressSanitizer and UndefinedBehaviorSanitizer: any
# error or leak fails it. tests/support/lsan.supp lists leaks that belong to third-party libraries.
# The flags and the run's options are those of the "sanitizers" presets (CMakePresets.json),
# which leave out the cross build for Windows ("cross"), which comes out the same, the Wayland
# runs ("wayland": weston cannot load a seat module built with the sanitizers) and the run under
# a window manager ("wm", whose mouse drags the slowed program does not keep up with); both run
# above on the normal build.
cmake --preset sanitizers
cmake --build --preset sanitizers -j2
ctest --preset sanitizers
