#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2024 The Варнел developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the nominal library's fuzzer with clang into build-fuzz/ and runs it for about a
# minute from a copy of the starting corpus; then the typed-value parser's fuzzer and the code
# reader's, each a third as long. Exits non-zero when an input crashes the library or breaks one
# of the checked invariants; the input is then kept in build-fuzz/.
#   fuzz/run.sh [seconds]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
seconds=${1:-60}

source "$root/scripts/deps.sh"
varnel_install_deps cmake ninja-build clang-14 libclang-rt-14-dev

cd "$root"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j2

corpus="$build/corpus"
rm -rf "$corpus"
mkdir -p "$corpus"
cp "$root/fuzz/corpus/"* "$corpus/"

"$build/fuzz/nominal_fuzzer" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$build/" "$corpus"

corpus="$build/corpus-valuecode"
rm -rf "$corpus"
mkdir -p "$corpus"
cp "$root/fuzz/corpus-valuecode/"* "$corpus/"
"$build/fuzz/valuecode_fuzzer" -max_total_time=$(( (seconds + 2) / 3 )) -timeout=10 -max_len=200 \
    -print_final_stats=1 -artifact_prefix="$build/valuecode-" "$corpus"

corpus="$build/corpus-smd"
rm -rf "$corpus"
mkdir -p "$corpus"
cp "$root/fuzz/corpus-smd/"* "$corpus/"
"$build/fuzz/smd_fuzzer" -max_total_time=$(( (seconds + 2) / 3 )) -timeout=10 -max_len=64 \
    -print_final_stats=1 -artifact_prefix="$build/smd-" "$corpus"
