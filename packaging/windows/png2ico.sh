#!/bin/sh
# SPDX-FileCopyrightText: 2024 The Варнел developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes an icon file holding the given PNG pictures as they are (Windows reads PNG-compressed
# icon images): png2ico.sh <out.ico> <picture.png>...
set -eu
out=$1
shift
le16() { printf "$(printf '\\%03o\\%03o' $(($1 & 255)) $(($1 >> 8 & 255)))"; }
le32() { le16 $(($1 & 65535)); le16 $(($1 >> 16)); }
{
    le16 0; le16 1; le16 $#
    offset=$((6 + 16 * $#))
    for png; do
        # width and height from the IHDR chunk; 256 and more is written as 0
        width=$(od -An -tu1 -j16 -N4 "$png" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
        height=$(od -An -tu1 -j20 -N4 "$png" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
        size=$(wc -c <"$png")
        printf "$(printf '\\%03o\\%03o' $((width & 255)) $((height & 255)))"
        printf '\000\000'        # no palette count, reserved
        le16 1; le16 32          # planes, bits per pixel
        le32 "$size"; le32 "$offset"
        offset=$((offset + size))
    done
    cat "$@"
} >"$out"
