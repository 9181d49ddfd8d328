#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2024 The Варнел developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package, unpacks it into a scratch root and runs the installed program as
# an ordinary user would: through the bin/ link, from another folder, with a fresh home, on an
# X server of its own. It must find its library (the window "Варнел" shows), its embedded
# pictures (the resistor body is on screen) and its help document (the menu item opens a file
# inside the scratch root that exists); save a picture by Shift+F12 and Enter into the user's
# pictures folder, as the folder beside the installed program is not the user's to write; and
# leave nothing in the home but that picture. It runs under a session bus of its own, as on a
# desktop, and the package passes lintian without an error or a warning.
#   install_deb.sh <build dir> <scratch dir> <application id>
#
# As root the program runs as the unprivileged user nobody (setpriv from util-linux), as
# e2e/save_error.sh explains. Everything that user reads or writes lies in a fresh folder
# under /tmp, since the build folder may sit in a checkout only its owner can enter.
source "$(dirname "$0")/../e2e/lib.sh"
build=$1
scratch=$2
app_id=$3

rm -rf "$scratch"
mkdir -p "$scratch/pkg"
e2e_init install-deb
mkdir "$WORK/root" "$WORK/elsewhere"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/pkg" >"$scratch/cpack.log" 2>&1 \
    || { cat "$scratch/cpack.log" >&2; fail "cpack did not build the package"; }
deb=$(ls "$scratch"/pkg/*.deb)
[ "$(dpkg-deb -f "$deb" Package)" = varnel ] || fail "package name"
# Debian's checks of a package find no error and no warning. The package that ships is the
# optimised build's; a sanitizer build's is made only to run its program.
if ! grep -q '^CMAKE_CXX_FLAGS:STRING=.*-fsanitize' "$build/CMakeCache.txt"; then
    command -v lintian >/dev/null || fail "lintian installed (scripts/deps.sh)"
    lintian "$deb" >"$scratch/lintian.log" 2>&1 \
        || { cat "$scratch/lintian.log" >&2; fail "lintian to pass $deb"; }
    ! grep -E '^[EW]: ' "$scratch/lintian.log" >&2 || fail "lintian to report no error or warning on $deb"
fi
contents=$(dpkg-deb -c "$deb")
for doc in share/doc/varnel/copyright share/doc/varnel/changelog.gz share/man/man1/varnel.1.gz; do
    grep -q " ./usr/$doc\$" <<<"$contents" || fail "usr/$doc missing from the package"
done
depends=$(dpkg-deb -f "$deb" Depends)
for dep in libqt6widgets6 libqt6gui6 libqt6core6 libjpeg62-turbo qt6-qpa-plugins qt6-translations-l10n; do
    grep -qw -- "$dep" <<<"$depends" || fail "$dep missing from Depends: $depends"
done
dpkg -x "$deb" "$WORK/root"
chmod -R a+rX "$WORK/root"
root=$WORK/root

# The program folder, the link and the desktop files.
link=$root/usr/bin/varnel
[ -L "$link" ] || fail "usr/bin/varnel is not a link"
exe=$(readlink -f "$link")
[ -x "$exe" ] && [[ "$exe" == "$root"/usr/lib*/varnel/varnel ]] || fail "the link resolves to $exe"
folder=$(dirname "$exe")
[ -f "$folder/dll/Кельмира.so" ] || fail "dll/Кельмира.so missing"
[ -f "$folder/doc/Варнел.doc" ] || fail "doc/Варнел.doc missing"
[ -d "$folder/папка для картинок резисторов" ] || fail "the picture folder is missing"
# RPATH, searched before LD_LIBRARY_PATH (a RUNPATH is searched after it), and every symbol bound at load.
dynamic=$(readelf -d "$exe")
grep -q '(RPATH).*\[\$ORIGIN/dll\]' <<<"$dynamic" || fail "the executable lacks RPATH \$ORIGIN/dll"
! grep -q '(RUNPATH)' <<<"$dynamic" || fail "the executable has a RUNPATH, which LD_LIBRARY_PATH overrides"
grep -Eq '\(FLAGS(_1)?\).*\bNOW\b' <<<"$dynamic" || fail "the executable is not bound at load (-z now)"
[ -f "$root/usr/share/applications/$app_id.desktop" ] || fail "desktop file missing"
[ -f "$root/usr/share/metainfo/$app_id.metainfo.xml" ] || fail "metainfo missing"
identify -format '%w×%h' "$root/usr/share/icons/hicolor/48x48/apps/$app_id.png" | grep -qx '48×48' \
    || fail "the 48×48 icon is missing"

# The user: nobody when the test runs as root, else whoever runs it. A fresh home holds only
# the pictures folder a desktop session makes; the user's settings and caches go into the
# home by default, so that whatever the program writes there shows.
as_user=()
user=$(id -un)
home=$WORK/home
mkdir -p "$home/Pictures"
if [ "$(id -u)" -eq 0 ]; then
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
    getent group nogroup >/dev/null || as_user=(setpriv --reuid=nobody --regid=nobody --clear-groups --)
    chown -R nobody "$home" "$WORK/runtime"
    user=nobody
    # A sanitizer build's suppression file lies in the checkout, which nobody may not enter.
    share_sanitizer_files
fi
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME XDG_CONFIG_DIRS XDG_DATA_DIRS
before=$(cd "$home" && find . | sort)

start_xvfb
install_xdg_open
# The stand-in opener runs as the user too.
touch "$WORK/opened"
chmod 666 "$WORK/opened"
cd "$WORK/elsewhere"
# A desktop session has its bus; without one, where dbus-x11 is installed, libdbus would start
# a bus of its own at the first accessibility call and keep its address in ~/.dbus.
start_program "$link" "${as_user[@]}" dbus-run-session --
[ "$(stat -c %U "/proc/$WINDOW_PID")" = "$user" ] \
    || fail "the program to run as $user, it runs as $(stat -c %U "/proc/$WINDOW_PID")"

# The resistor picture is embedded: a good part of the window shows its body colour.
import -window "$MAIN" "$WORK/window.png"
read -r width height < <(identify -format '%w %h\n' "$WORK/window.png")
body=$(compare -metric AE -fuzz 8% "$WORK/window.png" \
           \( -size "${width}x${height}" "xc:srgb(200,194,168)" \) null: 2>&1 || true)
matching=$((width * height - ${body%%.*}))
[ "$matching" -ge 3000 ] || fail "the resistor body colour on $matching pixels only, 3000 at least: pictures missing?"

# "Дополнительная информация " in the menu bar opens the help document beside the executable.
focus_main
click 140 $((-MB / 2))
wait_until "$E2E_TIMEOUT" test -s "$WORK/opened" || fail "the help item to hand a document to the opener"
url=$(head -n1 "$WORK/opened")
[[ "$url" == file://* ]] || fail "a file URL from the help item, got $url"
encoded=${url#file://}
printf -v opened '%b' "${encoded//%/\\x}"
[ "$opened" = "$folder/doc/Варнел.doc" ] || fail "the help item to open $folder/doc/Варнел.doc, it opened $opened"
[ -f "$opened" ] || fail "$opened to exist"

# Yellow, violet, red, gold by keyboard, then Shift+F12 and Enter: the dialog offers the
# nominal as the name, in the user's pictures folder.
pick_reading 4 8 5 2
focus_main
key shift+F12
wait_until "$E2E_TIMEOUT" has_other_window || fail "the save dialog after Shift+F12"
point_at_other_window
key Return
saved="$home/Pictures/4,7 кОм 5% .bmp"
wait_until "$E2E_TIMEOUT" test -s "$saved" \
    || fail "Enter to save $saved; the home holds: $(cd "$home" && find . -mindepth 1)"
wait_until "$E2E_TIMEOUT" no_other_window || fail "the save dialog to close after Enter, and nothing else to show"
[ "$(head -c2 "$saved")" = BM ] && [ "$(identify -format '%wx%h' "$saved")" = 632x120 ] \
    || fail "a 632x120 bitmap in $saved"

exit_by_menu
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status 0 after \"Выход\", got $EXIT_STATUS"

# Nothing else in the home: no settings, no caches, no folders of the program's making.
after=$(cd "$home" && find . | sort)
expected=$(printf '%s\n' "$before" "./Pictures/${saved##*/}" | sort)
[ "$after" = "$expected" ] || fail "the home to hold only the saved picture besides what it held; it holds:
$after"
echo "PASS: installed program run as $user: window, pictures, help, a picture saved in $home/Pictures and nothing else"
