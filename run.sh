#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Варнел and starts it. On a machine without a display it runs the program on a
# virtual X server, saves a screenshot of the main window to build/varnel.png and stops.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
source scripts/x11.sh
varnel_install_deps "${VARNEL_BUILD_DEPS[@]}" "${VARNEL_RUN_DEPS[@]}"

cmake --preset default >/dev/null
cmake --build --preset default --target varnel

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec build/bin/varnel "$@"
fi

export LANG=C.UTF-8 LC_ALL=C.UTF-8
program=
cleanup() {
    [ -n "$program" ] && kill "$program" 2>/dev/null || true
    varnel_stop_xvfb
}
trap cleanup EXIT
varnel_start_xvfb || { echo "The virtual X server did not start." >&2; exit 1; }

build/bin/varnel "$@" &
program=$!
window=$(varnel_wait_window 'Варнел') || { echo "The main window did not appear." >&2; exit 1; }
# Mapped is not yet painted: the screenshot is kept once it shows the resistor's many colours.
painted() {
    import -window "$window" build/varnel.png 2>/dev/null \
        && [ "$(convert build/varnel.png -format '%k' info: 2>/dev/null || echo 0)" -ge 100 ]
}
varnel_wait_until 60 painted || { echo "The main window was not painted; see build/varnel.png." >&2; exit 1; }
echo "No display here: ran Варнел on a virtual X server, saved its main window to build/varnel.png and stopped it."
