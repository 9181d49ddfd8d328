#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2024 The Варнел developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The emulator of the Windows cross build (CMAKE_CROSSCOMPILING_EMULATOR): runs a Windows
# program under Wine in the prefix WINEPREFIX names, with the folders of Qt's and the
# compiler's DLLs that VARNEL_WIN_DLL_DIRS lists (Unix paths, ':'-separated) on its search path.
#   wine-run.sh <program.exe> [arguments...]
set -euo pipefail
: "${WINEPREFIX:?names the Wine prefix to run in}"
export WINEDEBUG=${WINEDEBUG:--all}
# No prompts to install Wine's Mono or Gecko: the program needs neither.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree=;mshtml=}
if [ -n "${VARNEL_WIN_DLL_DIRS:-}" ]; then
    path=
    IFS=: read -r -a dirs <<<"$VARNEL_WIN_DLL_DIRS"
    for dir in "${dirs[@]}"; do
        path+="${path:+;}Z:${dir//\//\\}"
    done
    export WINEPATH=$path
fi
exec wine "$@"
