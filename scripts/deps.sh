# SPDX-FileCopyrightText: 2024 The Варнел developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by test.sh and run.sh: installs the Debian packages the build, the tests and the
# program need, asking apt only when something is missing.
varnel_install_deps() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        dpkg -s "$pkg" >/dev/null 2>&1 || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

VARNEL_BUILD_DEPS=(cmake g++ ninja-build pkg-config qt6-base-dev qt6-base-dev-tools libjpeg-dev
                   g++-mingw-w64-i686 clang-14 libclang-rt-14-dev libx11-dev libxtst-dev libweston-10-dev)
VARNEL_RUN_DEPS=(qt6-translations-l10n xvfb xauth x11-utils xdotool xclip imagemagick fonts-liberation2 appstream
                 desktop-file-utils dpkg openbox weston qt6-wayland dbus-daemon lintian reuse clang-format)
# Desktops the end-to-end runs imitate: GNOME's theme (a dark scheme), two monitors, keyboard layouts.
VARNEL_RUN_DEPS+=(qt6-gtk-platformtheme x11-xserver-utils x11-xkb-utils)
VARNEL_BENCH_DEPS=(time valgrind)
