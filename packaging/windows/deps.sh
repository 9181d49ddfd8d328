# SPDX-FileCopyrightText: 2024 The Варнел developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced after scripts/deps.sh: the Debian packages the Windows build and its checks under
# Wine need.
VARNEL_WIN_BUILD_DEPS=(cmake ninja-build dpkg-dev g++-mingw-w64-x86-64-posix libwine-dev nsis
                       qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
                       g++ pkg-config libjpeg-dev)
VARNEL_WIN_TEST_DEPS=(wine wine64 fonts-wine xvfb xauth x11-utils xdotool xclip imagemagick fonts-liberation2 locales
                      openbox)
