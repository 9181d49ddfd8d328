#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a scratch root and starts the installed program
# from another folder through the bin/ link, on an X server of its own: it must find its
# library (the window "Варнел" shows), its embedded pictures (the resistor body is on screen)
# and its help document (the menu item opens a file inside the scratch root that exists).
#   install_deb.sh <build dir> <scratch dir> <application id>
set -euo pipefail
build=$1
scratch=$2
app_id=$3

fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$scratch"
mkdir -p "$scratch/pkg" "$scratch/root" "$scratch/elsewhere" "$scratch/fakebin"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/pkg" >"$scratch/cpack.log" 2>&1 \
    || { cat "$scratch/cpack.log" >&2; fail "cpack did not build the package"; }
deb=$(ls "$scratch"/pkg/*.deb)
[ "$(dpkg-deb -f "$deb" Package)" = varnel ] || fail "package name"
depends=$(dpkg-deb -f "$deb" Depends)
for dep in libqt6widgets6 libqt6gui6 libqt6core6 libjpeg62-turbo qt6-qpa-plugins; do
    grep -qw -- "$dep" <<<"$depends" || fail "$dep missing from Depends: $depends"
done
dpkg -x "$deb" "$scratch/root"
root=$scratch/root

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

# Stand-in for the desktop's opener: records what the program asks it to open.
cat >"$scratch/fakebin/xdg-open" <<EOS
#!/bin/sh
printf '%s\n' "\$1" >>"$scratch/opened"
EOS
chmod +x "$scratch/fakebin/xdg-open"

xvfb=
program=
cleanup() {
    [ -n "$program" ] && kill "$program" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT

exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
read -r -t 10 -u "$display_fd" number || fail "Xvfb did not start"
exec {display_fd}<&-
export DISPLAY=:$number LANG=C.UTF-8 LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID

cd "$scratch/elsewhere"
PATH=$scratch/fakebin:$PATH "$link" 2>"$scratch/program.log" &
program=$!
window=
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Варнел$' 2>/dev/null | head -n1) && [ -n "$window" ] && break
    kill -0 "$program" 2>/dev/null || { cat "$scratch/program.log" >&2; fail "the program ended at start"; }
    sleep 0.1
done
[ -n "$window" ] || fail "no window titled Варнел"

# The resistor picture is embedded: a good part of the window shows its body colour.
sleep 0.5
import -window "$window" "$scratch/window.png"
read -r width height < <(identify -format '%w %h\n' "$scratch/window.png")
body=$(compare -metric AE -fuzz 8% "$scratch/window.png" \
           \( -size "${width}x${height}" "xc:srgb(200,194,168)" \) null: 2>&1 || true)
matching=$((width * height - ${body%%.*}))
[ "$matching" -ge 3000 ] || fail "only $matching pixels of the resistor body colour: pictures missing?"

# "Дополнительная информация " in the menu bar opens the help document beside the executable.
# The item sits right of "Файл", about from x 50 to 205.
xdotool mousemove --window "$window" 128 8 click 1
for _ in $(seq 50); do [ -s "$scratch/opened" ] && break; sleep 0.1; done
[ -s "$scratch/opened" ] || fail "the help item opened nothing"
url=$(head -n1 "$scratch/opened")
[[ "$url" == file://* ]] || fail "not a file URL: $url"
encoded=${url#file://}
printf -v opened '%b' "${encoded//%/\\x}"
[ "$opened" = "$folder/doc/Варнел.doc" ] || fail "opened $opened, expected $folder/doc/Варнел.doc"
[ -f "$opened" ] || fail "$opened does not exist"
echo "installed program: window, pictures and help document found under $root"
