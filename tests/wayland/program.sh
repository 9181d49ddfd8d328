#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# program.sh SEAT_MODULE VARNEL OUT_DIR: starts the program on a headless weston of its own, waits
# until its window is on the compositor's output, keeps a screenshot of that output as
# OUT_DIR/varnel-wayland.png and stops the program.
set -uo pipefail
source "$(dirname "$0")/weston.sh"
seat=$1 varnel=$2 out=$3
background='#203040' # weston.sh's background colour

program=
cleanup() {
    [ -n "$program" ] && kill "$program" 2>/dev/null && wait "$program" 2>/dev/null
    varnel_stop_weston
}
trap cleanup EXIT
varnel_start_weston "$seat" || exit 1
mkdir -p "$out"
shots=$(mktemp -d -p "$out")

"$varnel" >"$out/varnel-wayland.log" 2>&1 &
program=$!

# What differs from the bare background: its size and how many colours it holds.
drawn() {
    convert "$1" -bordercolor "$background" -border 1 -trim -format '%w %h %k' info: 2>/dev/null
}

# The window with its menu bar is at least 632 x 386 pixels and shows the resistor's many colours.
# Bounded by the clock, generously: a busy machine starts the program slowly.
ok=
deadline=$((SECONDS + 90))
while [ "$SECONDS" -lt "$deadline" ]; do
    sleep 0.2
    kill -0 "$program" 2>/dev/null || { echo "the program ended early:"; cat "$out/varnel-wayland.log"; exit 1; }
    rm -f "$shots"/*.png
    (cd "$shots" && weston-screenshooter >/dev/null 2>&1) || continue
    shot=$(ls "$shots"/*.png 2>/dev/null | head -n1)
    [ -n "$shot" ] || continue
    read -r width height colours <<<"$(drawn "$shot")"
    if [ "${width:-0}" -ge 632 ] && [ "${height:-0}" -ge 386 ] && [ "${colours:-0}" -ge 100 ]; then
        ok=1
        break
    fi
done
[ -n "$shot" ] && mv "$shot" "$out/varnel-wayland.png"
rm -rf "$shots"
if [ -z "$ok" ]; then
    echo "expected the window (at least 632 x 386 pixels of 100 colours) on the output;" \
         "last screenshot: ${width:-none} x ${height:-none}, ${colours:-0} colours, in $out/varnel-wayland.png"
    exit 1
fi
head -c 8 "$out/varnel-wayland.png" | cmp -s - <(printf '\x89PNG\r\n\x1a\n') \
    || { echo "the screenshot is not a PNG file"; exit 1; }
echo "window on the output: $width x $height pixels, $colours colours ($out/varnel-wayland.png)"
