#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2024 The Варнел developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The project's C and C++ files are as clang-format 14 writes them with .clang-format: every
# .cpp, .h and .c under src/, tests/, bench/, fuzz/ and generators/. A file that differs is named
# with the lines that would change; `clang-format-14 -i <file>` mends it.
#   format.sh <source folder>
# Exits 77 (skipped) where no clang-format 14 is installed: another version formats some
# constructs otherwise.
set -euo pipefail
cd "$1"
formatter=
for candidate in clang-format-14 clang-format; do
    if command -v "$candidate" >/dev/null && "$candidate" --version | grep -q 'version 14\.'; then
        formatter=$candidate
        break
    fi
done
if [ -z "$formatter" ]; then
    echo "SKIPPED: no clang-format 14 (Debian 12's package clang-format)"
    exit 77
fi
mapfile -d '' files < <(find src tests bench fuzz generators -type f \
                             \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print0 | sort -z)
"$formatter" --dry-run -Werror "${files[@]}"
echo "${#files[@]} files as $formatter writes them"
