#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2024 The Варнел developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows installer's file list, as packaging/windows/build.sh writes it for a program
# folder, on a small stand-in folder: every file installed under its own folder and removed
# again, the folders removed deepest first, the picture folder left to the installer script.
#   installer_file_list.sh <source folder> <scratch folder>
set -euo pipefail
source_dir=$1
scratch=$2
# shellcheck source=../../packaging/windows/build.sh
source "$source_dir/packaging/windows/build.sh"

program=$scratch/Варнел
rm -rf "$scratch"
mkdir -p "$program/dll" "$program/platforms" "$program/plugins/deep" "$program/картинки"
touch "$program/varnel.exe" "$program/Qt6Core.dll" "$program/dll/Кельмира.dll" \
      "$program/platforms/qwindows.dll" "$program/plugins/deep/a b.dll"

expected=$(cat <<END
!macro InstallProgramFiles
    SetOutPath "\$INSTDIR\\dll"
    File "$program/dll/Кельмира.dll"
    SetOutPath "\$INSTDIR\\platforms"
    File "$program/platforms/qwindows.dll"
    SetOutPath "\$INSTDIR\\plugins"
    SetOutPath "\$INSTDIR\\plugins\\deep"
    File "$program/plugins/deep/a b.dll"
    SetOutPath "\$INSTDIR"
    File "$program/Qt6Core.dll"
    File "$program/varnel.exe"
!macroend
!macro RemoveProgramFiles
    Delete "\$INSTDIR\\Qt6Core.dll"
    Delete "\$INSTDIR\\dll\\Кельмира.dll"
    Delete "\$INSTDIR\\platforms\\qwindows.dll"
    Delete "\$INSTDIR\\plugins\\deep\\a b.dll"
    Delete "\$INSTDIR\\varnel.exe"
    RMDir "\$INSTDIR\\plugins\\deep"
    RMDir "\$INSTDIR\\plugins"
    RMDir "\$INSTDIR\\platforms"
    RMDir "\$INSTDIR\\dll"
!macroend
END
)
actual=$(LC_ALL=C.UTF-8 write_installer_file_list "$program" картинки)
if [ "$actual" != "$expected" ]; then
    echo "the installer's file list differs from what was expected:"
    diff <(echo "$expected") <(echo "$actual") || true
    exit 1
fi
echo "the file list installs and removes the 5 files and 4 folders of the stand-in folder"
