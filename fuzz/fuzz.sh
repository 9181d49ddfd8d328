#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2024 The Варнел developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the nominal library's fuzzer with clang into build-fuzz/ and runs it for about a
# minute from a copy of the starting corpus; then the typed-value parser's fuzzer, the code
# reader's, the markings' and the own part list reader's, each a third as long, and the photo
# reader's half as long (a picture takes up to a second or two to read there). Exits non-zero
# when an input crashes the library or breaks one of the checked invariants; the input is then
# kept in build-fuzz/.
#   fuzz/fuzz.sh [seconds]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
seconds=${1:-60}

source "$root/scripts/deps.sh"
varnel_install_deps cmake ninja-build clang-14 libclang-rt-14-dev qt6-base-dev

cd "$root"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j2

# Runs one fuzzer for the given seconds from a fresh copy of its starting corpus, keeping a
# failing input under the given prefix.
#   fuzz_from_corpus <fuzzer> <corpus folder in fuzz/> <seconds> <artifact prefix> [options...]
fuzz_from_corpus() {
    local fuzzer=$1 corpus_name=$2 time=$3 prefix=$4
    shift 4
    local corpus="$build/$corpus_name"
    rm -rf "$corpus"
    mkdir -p "$corpus"
    cp "$root/fuzz/$corpus_name/"* "$corpus/"
    "$build/fuzz/$fuzzer" -max_total_time="$time" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$prefix" "$@" "$corpus"
}

fuzz_from_corpus nominal_fuzzer corpus "$seconds" "$build/"
fuzz_from_corpus valuecode_fuzzer corpus-valuecode $(( (seconds + 2) / 3 )) "$build/valuecode-" -max_len=200
fuzz_from_corpus smd_fuzzer corpus-smd $(( (seconds + 2) / 3 )) "$build/smd-" -max_len=64
fuzz_from_corpus marking_fuzzer corpus-markings $(( (seconds + 2) / 3 )) "$build/markings-" -max_len=64
fuzz_from_corpus partlist_fuzzer corpus-partlist $(( (seconds + 2) / 3 )) "$build/partlist-" -max_len=512
# A picture takes up to two seconds of a core, and several times that on a busy machine: a hang
# is an input still read after 30. The decoders' own complaints of broken pictures (libpng
# writes them itself) are left out.
fuzz_from_corpus photo_fuzzer corpus-photo $(( (seconds + 1) / 2 )) "$build/photo-" -max_len=8192 -timeout=30 \
    2> >(grep -v '^libpng ' >&2)
