#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2024 The Варнел developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the nominal library for 32-bit Windows with MinGW-w64 and checks how callers bind it:
# the plain exported name GetResistNominal, and stdcall, so the function itself removes its
# eleven 4-byte arguments (ret $0x2c). Exits 77 (skipped) when the cross compiler is missing.
#   nominal_win32.sh <source dir of the repository> <build dir>
set -euo pipefail
source_dir=$1
build_dir=$2
prefix=i686-w64-mingw32

if ! command -v $prefix-g++ >/dev/null || ! command -v $prefix-objdump >/dev/null; then
    echo "$prefix-g++ not installed: skipped"
    exit 77
fi

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S "$source_dir/src/nominal/mingw" -B "$build_dir" "${generator[@]}" \
      --toolchain "$source_dir/src/nominal/mingw/i686-w64-mingw32.cmake" >/dev/null
cmake --build "$build_dir" >/dev/null
dll="$build_dir/bin/dll/Кельмира.dll"
[ -f "$dll" ] || { echo "FAIL: $dll was not built"; exit 1; }

headers=$($prefix-objdump -p "$dll")
fail=0

grep -q "file format pei-i386" <<<"$headers" || { echo "FAIL: not a 32-bit PE file"; fail=1; }

# The export table: exactly one name, undecorated.
exports=$(sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$headers" | grep -E '^\s+\[' || true)
echo "exports: $exports"
if [ "$(wc -l <<<"$exports")" -ne 1 ] || ! grep -qE '\] GetResistNominal$' <<<"$exports"; then
    echo "FAIL: expected GetResistNominal alone, undecorated"
    fail=1
fi

# Self-contained: the compiler's runtime DLLs are not on the machines that load it.
imports=$(grep 'DLL Name:' <<<"$headers" || true)
echo "$imports"
if grep -qiE 'libgcc|libstdc\+\+|libwinpthread' <<<"$imports"; then
    echo "FAIL: depends on the compiler's runtime DLLs"
    fail=1
fi

# Every return of the function pops the 44 bytes of arguments.
$prefix-objdump -d "$dll" >"$build_dir/Кельмира.asm"
body=$(awk '/<_GetResistNominal@44>:$/ {on = 1} on && /^$/ {exit} on' "$build_dir/Кельмира.asm")
returns=$(grep -E '\sret' <<<"$body" || true)
echo "returns:"
echo "$returns"
if [ -z "$body" ]; then
    echo "FAIL: GetResistNominal not found in the disassembly"
    fail=1
elif [ -z "$returns" ] || grep -vqE 'ret\s+\$0x2c$' <<<"$returns"; then
    echo "FAIL: GetResistNominal does not end in ret \$0x2c"
    fail=1
fi

exit $fail
