#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2024 The Варнел developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Варнел for 64-bit Windows with Debian's MinGW-w64 cross compiler:
#   1. Qt 6 (Debian's own qtbase source, the version of the host's Qt) for x86_64-w64-mingw32,
#      once, into a cache folder outside the clone; reused while present, rebuilt when what it
#      is built from changes (source version, compiler, toolchain file, options);
#   2. the program and its nominal library against it;
#   3. the program folder (stripped, with the Qt DLLs and plugins it loads), a portable zip and
#      an installer.
#
#   packaging/windows/build.sh [output folder, default build-win64]
#   packaging/windows/build.sh --qt-only      builds (or finds) Qt alone
#   packaging/windows/build.sh --qt-cached    exits 0 when that Qt is built, without building
#
# In the output folder: package/Варнел/ (the program folder), varnel-<version>-win64.zip and
# varnel-<version>-win64-setup.exe; cross/ and host/ are the builds they come from.
# VARNEL_WIN_TESTS=1 also builds Qt Test and the tests that run under Wine (tests/windows/).
# VARNEL_WIN_CACHE overrides the cache folder (default ${XDG_CACHE_HOME:-~/.cache}/varnel/windows).
# VARNEL_WIN_JOBS the parallel jobs (default 2).
# Sourced rather than run, it only defines its functions and sets -euo pipefail (a test runs the
# installer's file list so).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
toolchain=$here/x86_64-w64-mingw32.cmake
triplet=x86_64-w64-mingw32
picture_folder="папка для картинок резисторов"
deb_src_list=/etc/apt/sources.list.d/varnel-debian-src.sources

log() { printf '%s  %s\n' "$(date -u +%H:%M:%S)" "$*"; }

# --- 1. Qt --------------------------------------------------------------------------------

# Sets qt_deb_version, qt_version, qt_targets, qt_options and qt_dir: which Qt this build needs
# and the cache folder it is built in.
choose_qt() {
    # The host's Qt supplies moc, rcc and uic: the target Qt must be the same version.
    qt_deb_version=$(dpkg-query -W -f '${Version}' qt6-base-dev)
    qt_version=${qt_deb_version%%+*}
    # Only what the program loads: Widgets (with Core and Gui), the platform and style plugins,
    # the entry point that supplies WinMain, and the bundled libjpeg the picture decoder links.
    qt_targets=(Widgets EntryPointImplementation QWindowsIntegrationPlugin QWindowsVistaStylePlugin
                BundledLibjpeg)
    qt_options=(
        -DCMAKE_BUILD_TYPE=Release
        -DBUILD_SHARED_LIBS=ON
        -DQT_HOST_PATH=/usr
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
        -DQT_BUILD_EXAMPLES=OFF
        -DQT_BUILD_TESTS=OFF
        -DQT_BUILD_BENCHMARKS=OFF
        -DFEATURE_system_zlib=OFF
        -DFEATURE_system_pcre2=OFF
        -DFEATURE_system_harfbuzz=OFF
        -DFEATURE_system_freetype=OFF
        -DFEATURE_system_png=OFF
        -DFEATURE_system_jpeg=OFF
        -DFEATURE_system_doubleconversion=OFF
        -DFEATURE_zstd=OFF
        -DFEATURE_sql=OFF
        -DFEATURE_network=OFF
        -DFEATURE_printsupport=OFF
        -DFEATURE_dbus=OFF
        -DFEATURE_opengl=OFF
        -DINPUT_opengl=no
        -DFEATURE_vulkan=OFF
    )
    local qt_key
    qt_key=$(
        {
            echo "$qt_deb_version"
            sed /SPDX-FileCopyrightText/d "$toolchain" # the licence lines aside
            $triplet-g++-posix --version | head -1
            printf '%s\n' "${qt_options[@]}" "${qt_targets[@]}"
            wintab_header
            sha256sum /usr/include/wine/wine/windows/wintab.h /usr/include/wine/wine/windows/pktdef.h | cut -d' ' -f1
        } | sha256sum | cut -c1-12
    )
    qt_dir=$cache/qt-$qt_version-$qt_key
}

# Debian's source leaves out the tablet headers the Windows platform plugin includes. Wine's
# (LGPL, package libwine-dev) declare the same structures; they expect Wine's A/W name macros
# and the calling convention macro Qt's tablet support uses.
wintab_header() {
    cat <<'EOF'
/* Tablet declarations for the Windows platform plugin, from Wine's headers. */
#ifndef VARNEL_WINTAB_H
#define VARNEL_WINTAB_H
#include <windows.h>
#ifndef WINELIB_NAME_AW
# ifdef UNICODE
#  define WINELIB_NAME_AW(name) name##W
# else
#  define WINELIB_NAME_AW(name) name##A
# endif
#endif
#ifndef DECL_WINELIB_TYPE_AW
# define DECL_WINELIB_TYPE_AW(type) typedef WINELIB_NAME_AW(type) type;
#endif
#ifndef API
# define API WINAPI
#endif
#include "wine-wintab.h"
#endif
EOF
}

# Unpacks Debian's qtbase source of the host's Qt version into the cache, once; where apt knows
# no source of that version, a deb-src entry for Debian's main archive is added first.
unpack_qt_source() {
    local src=$1
    [ -f "$src/.unpacked" ] && return
    if ! apt-cache showsrc qt6-base 2>/dev/null | grep -qx "Version: $qt_deb_version"; then
        log "adding a deb-src entry for Debian's main archive: writing $deb_src_list"
        local sudo=()
        [ "$(id -u)" -eq 0 ] || sudo=(sudo)
        "${sudo[@]}" tee "$deb_src_list" >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
        "${sudo[@]}" apt-get update -qq
    fi
    rm -rf "$src.tmp"
    mkdir -p "$src.tmp"
    (cd "$src.tmp" && apt-get source -qq --download-only "qt6-base=$qt_deb_version" &&
     dpkg-source -x ./*.dsc qtbase >/dev/null)
    rm -rf "$src"
    mv "$src.tmp/qtbase" "$src"
    rm -rf "$src.tmp"
    touch "$src/.unpacked"
}

# Builds the Qt targets this program needs into qt_dir.
build_qt() {
    local src=$cache/src/qt6-base-$qt_deb_version
    unpack_qt_source "$src"
    mkdir -p "$src/src/3rdparty/wintab"
    wintab_header >"$src/src/3rdparty/wintab/wintab.h"
    cp /usr/include/wine/wine/windows/wintab.h "$src/src/3rdparty/wintab/wine-wintab.h"
    cp /usr/include/wine/wine/windows/pktdef.h "$src/src/3rdparty/wintab/pktdef.h"

    # A build whose install prefix is its own folder is used where it stands: no install step,
    # so only the targets built are needed. A build that was cut short goes on where it stopped.
    if [ ! -f "$qt_dir/.varnel-configured" ]; then
        rm -rf "$qt_dir"
        log "configuring Qt $qt_version for $triplet in $qt_dir"
        # Qt's build keeps the toolchain file's path: a copy beside it outlives the checkout.
        cp "$toolchain" "$qt_dir.toolchain.cmake"
        cmake -S "$src" -B "$qt_dir" -G Ninja --toolchain "$qt_dir.toolchain.cmake" \
              -DCMAKE_INSTALL_PREFIX="$qt_dir" "${qt_options[@]}" >"$qt_dir.configure.log" 2>&1 ||
            { tail -40 "$qt_dir.configure.log"; return 1; }
        touch "$qt_dir/.varnel-configured"
    fi
    log "building Qt: ${qt_targets[*]}"
    local start=$SECONDS
    ninja -C "$qt_dir" -j "$jobs" "${qt_targets[@]}"
    log "Qt built in $(((SECONDS - start) / 60)) min"
    touch "$qt_dir/.varnel-built"
}

# Qt for Windows from the cache, built first when the cache has none.
qt_for_windows() {
    if [ -f "$qt_dir/.varnel-built" ]; then
        log "Qt $qt_version for $triplet: $qt_dir (cached)"
    else
        build_qt
    fi
}

# The image format plugins the page "Фото" loads for its photos, built in the same Qt folder
# when missing (a build of Qt cached before they were asked for stays usable): Qt's JPEG reader,
# which decodes with the bundled libjpeg. PNG and BMP are read by Qt Gui itself.
qt_image_plugins=(QJpegPlugin)
qt_image_plugin_files=(qjpeg.dll)
build_qt_image_plugins() {
    ninja -C "$qt_dir" -j "$jobs" "${qt_image_plugins[@]}" >"$qt_dir.plugins.log" 2>&1 ||
        { tail -30 "$qt_dir.plugins.log"; return 1; }
}

# Qt Test, for the tests that VARNEL_WIN_TESTS=1 builds beside the program; built when asked
# for, in the same Qt folder.
build_qt_test() {
    log "building Qt Test"
    ninja -C "$qt_dir" -j "$jobs" Test >"$qt_dir.targets.log" 2>&1 ||
        { tail -30 "$qt_dir.targets.log"; return 1; }
}

# --- 2. The program ----------------------------------------------------------------------

# The native build's help document into out_dir/host and the cross build into out_dir/cross,
# against Qt for Windows and the libjpeg of its source (qt_src); the tests too when with_tests is 1.
build_program() {
    # The help document comes from its generator, which runs where it is built: a native build.
    log "the help document (native build in $out_dir/host)"
    cmake -S "$source_dir" -B "$out_dir/host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
    ninja -C "$out_dir/host" -j "$jobs" varnel_help >/dev/null

    log "the program for $triplet ($out_dir/cross)"
    cmake -S "$source_dir" -B "$out_dir/cross" -G Ninja \
          -DCMAKE_TOOLCHAIN_FILE="$qt_dir/lib/cmake/Qt6/qt.toolchain.cmake" \
          -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain" \
          -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
          -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING="$([ "$with_tests" -eq 1 ] && echo ON || echo OFF)" \
          -DJPEG_INCLUDE_DIR="$qt_src/src/3rdparty/libjpeg/src" \
          -DJPEG_LIBRARY="$qt_dir/lib/libQt6BundledLibjpeg.a" \
          -DCMAKE_CROSSCOMPILING_EMULATOR="$source_dir/tests/windows/wine-run.sh" >"$out_dir/cross-configure.log" 2>&1 ||
        { tail -40 "$out_dir/cross-configure.log"; exit 1; }
    ninja -C "$out_dir/cross" -j "$jobs"
}

# --- 3. The program folder, the zip and the installer ------------------------------------

# The program folder at $program: the program, its library, help document and empty picture
# folder, the Qt plugins and translation it loads and every DLL those import, stripped.
make_program_folder() {
    log "the program folder: $program"
    rm -rf "$out_dir/package"
    mkdir -p "$program/dll" "$program/doc" "$program/$picture_folder" \
             "$program/platforms" "$program/styles" "$program/imageformats" "$program/translations"
    cp "$out_dir/cross/bin/varnel.exe" "$program/"
    cp "$out_dir/cross/bin/dll/Кельмира.dll" "$program/dll/"
    cp "$out_dir/host/bin/doc/Варнел.doc" "$program/doc/"
    cp "$qt_dir/plugins/platforms/qwindows.dll" "$program/platforms/"
    cp "$qt_dir/plugins/styles/qwindowsvistastyle.dll" "$program/styles/"
    local plugin
    for plugin in "${qt_image_plugin_files[@]}"; do
        cp "$qt_dir/plugins/imageformats/$plugin" "$program/imageformats/"
    done
    cp /usr/share/qt6/translations/qtbase_ru.qm "$program/translations/"

    # The DLLs the executable and the plugins import, and theirs in turn, from Qt's and the
    # compiler's folders; what is found in neither is the system's own.
    local dll_dirs=("$qt_dir/bin"
                    "$(dirname "$($triplet-g++-posix -print-file-name=libstdc++-6.dll)")"
                    "$(dirname "$($triplet-g++-posix -print-file-name=libwinpthread-1.dll)")")
    local queue=("$program/varnel.exe" "$program/platforms/qwindows.dll" "$program/styles/qwindowsvistastyle.dll"
                 "$program/imageformats/"*.dll)
    local file name dir found
    while [ ${#queue[@]} -gt 0 ]; do
        file=${queue[0]}
        queue=("${queue[@]:1}")
        while read -r name; do
            [ -e "$program/$name" ] && continue
            for dir in "${dll_dirs[@]}"; do
                found=$(find "$dir" -maxdepth 1 -iname "$name" -print -quit)
                if [ -n "$found" ]; then
                    cp "$found" "$program/$name"
                    queue+=("$program/$name")
                    break
                fi
            done
        done < <($triplet-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p')
    done
    find "$program" \( -name '*.exe' -o -name '*.dll' \) -exec $triplet-strip --strip-unneeded {} +
    (cd "$program" && find . -type f | sort | sed 's|^\./||' | while read -r f; do
        printf '  %8d  %s\n' "$(stat -c %s "$f")" "$f"; done)
    local program_size
    program_size=$(du -sb "$program" | cut -f1)
    log "program folder: $((program_size / 1024)) KiB"
}

# The portable zip of the program folder.
make_zip() {
    local zip_file=$out_dir/varnel-$version-win64.zip
    rm -f "$zip_file"
    # Names in UTF-8, marked as such (which Info-ZIP's zip does not do), so that Windows' own
    # unpacker shows the Cyrillic names.
    (cd "$out_dir/package" && LC_ALL=C.UTF-8 cmake -E tar cf "$zip_file" --format=zip Варнел)
    log "$(basename "$zip_file"): $(($(stat -c %s "$zip_file") / 1024)) KiB"
}

# Writes the NSIS macros InstallProgramFiles and RemoveProgramFiles for a program folder: every
# file in it, by its path there, installed, and the same files removed with the folders that
# held them, deepest first. The picture folder is neither made nor removed here: installer.nsi
# makes it and removes it only when the user kept nothing in it.
#   write_installer_file_list <program folder> <picture folder's name> > files.nsh
# shellcheck disable=SC2016 # $INSTDIR is NSIS's, written as it stands
write_installer_file_list() {
    local folder=$1 pictures=$2 d f
    echo '!macro InstallProgramFiles'
    (cd "$folder" && find . -mindepth 1 -type d | sort) | while read -r d; do
        d=${d#./}
        [ "$d" = "$pictures" ] && continue
        echo "    SetOutPath \"\$INSTDIR\\${d//\//\\}\""
        (cd "$folder/$d" && find . -maxdepth 1 -type f | sort) | while read -r f; do
            echo "    File \"$folder/$d/${f#./}\""
        done
    done
    echo '    SetOutPath "$INSTDIR"'
    (cd "$folder" && find . -maxdepth 1 -type f | sort) | while read -r f; do
        echo "    File \"$folder/${f#./}\""
    done
    echo '!macroend'
    echo '!macro RemoveProgramFiles'
    (cd "$folder" && find . -type f | sort) | while read -r f; do
        f=${f#./}
        echo "    Delete \"\$INSTDIR\\${f//\//\\}\""
    done
    (cd "$folder" && find . -mindepth 1 -type d | sort -r) | while read -r d; do
        d=${d#./}
        [ "$d" = "$pictures" ] && continue
        echo "    RMDir \"\$INSTDIR\\${d//\//\\}\""
    done
    echo '!macroend'
}

# The installer: it lists every file of the program folder it installs, and its uninstaller
# removes just those.
make_installer() {
    local nsh=$out_dir/package/files.nsh
    write_installer_file_list "$program" "$picture_folder" >"$nsh"
    local setup_file=$out_dir/varnel-$version-win64-setup.exe
    # The program's own icon, as the cross build wrote it for the executable.
    local icon
    icon=$(find "$out_dir/cross" -name varnel.ico -print -quit)
    makensis -V2 -INPUTCHARSET UTF8 \
        -DVERSION="$version" -DFILES="$nsh" -DOUTFILE="$setup_file" \
        -DPROGRAM_ICON="$icon" -DLICENSE="$source_dir/COPYING" \
        -DPICTURE_FOLDER="$picture_folder" \
        "$here/installer.nsi"
    log "$(basename "$setup_file"): $(($(stat -c %s "$setup_file") / 1024)) KiB"
}

main() {
    local mode=all
    case "${1:-}" in
    --qt-only) mode=qt; shift ;;
    --qt-cached) mode=cached; shift ;;
    esac
    out_dir=$(realpath -m "${1:-$source_dir/build-win64}")
    cache=${VARNEL_WIN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/varnel/windows}
    jobs=${VARNEL_WIN_JOBS:-2}

    # shellcheck source=../../scripts/deps.sh
    source "$source_dir/scripts/deps.sh"
    # shellcheck source=deps.sh
    source "$here/deps.sh"
    if [ $mode = cached ]; then
        # Whether the Qt of this build is in the cache, built: nothing is installed or built.
        command -v $triplet-g++-posix >/dev/null && dpkg -s qt6-base-dev libwine-dev >/dev/null 2>&1 || exit 1
        choose_qt
        [ -f "$qt_dir/.varnel-built" ]
        exit
    fi
    varnel_install_deps "${VARNEL_WIN_BUILD_DEPS[@]}"

    choose_qt
    qt_for_windows
    build_qt_image_plugins
    [ $mode = qt ] && exit 0

    with_tests=0
    [ "${VARNEL_WIN_TESTS:-0}" = 1 ] && with_tests=1
    if [ $with_tests -eq 1 ]; then
        build_qt_test
    fi

    version=$(sed -n 's/^project(varnel VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
    qt_src=$(realpath "$cache/src/qt6-base-$qt_deb_version")
    mkdir -p "$out_dir"
    build_program
    program=$out_dir/package/Варнел
    make_program_folder
    make_zip
    make_installer
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    main "$@"
fi
