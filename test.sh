#!/usr/bin/env bash
# Installs what is missing, builds into build/ and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
varnel_install_deps "${VARNEL_BUILD_DEPS[@]}" "${VARNEL_RUN_DEPS[@]}"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
ctest --test-dir build --output-on-failure
# The nominal library under libFuzzer for about a minute.
fuzz/run.sh
