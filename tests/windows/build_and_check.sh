#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2024 The Варнел developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build and its checks under Wine, from a checkout: builds Qt for Windows first
# when the cache has none (about 50 minutes of two cores), then the program, its tests, the
# zip and the installer into build-win64/, the Linux program into build/ for the reference
# bitmap, and runs tests/windows/wine_checks.sh.
#   tests/windows/build_and_check.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/deps.sh
source packaging/windows/deps.sh
varnel_install_deps "${VARNEL_BUILD_DEPS[@]}" "${VARNEL_RUN_DEPS[@]}" "${VARNEL_WIN_BUILD_DEPS[@]}" \
                    "${VARNEL_WIN_TEST_DEPS[@]}"

start=$SECONDS
VARNEL_WIN_TESTS=1 packaging/windows/build.sh build-win64
cmake --preset default >/dev/null
cmake --build --preset default -j2 --target varnel
VARNEL_SETTINGS_SH=$PWD/build/generated/varnel_settings.sh \
    bash tests/windows/wine_checks.sh build-win64 build/bin/varnel
echo "Windows build and checks: $(((SECONDS - start) / 60)) min"
