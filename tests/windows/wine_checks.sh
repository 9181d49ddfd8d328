#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2024 The Варнел developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build under Wine, on an X server and in a Wine prefix of the test's own:
#   0. the main and About windows with the fonts Wine gives them, without Windows' fonts and
#      without and with Wine's own: every text in the family its widget asks for, the windows'
#      MS Sans Serif in a sans that scales, every caption whole (tst_windowfonts);
#   1. the tests that need no window (nominal library, value coding), through ctest;
#   2. the installer, run silently: the program folder under the user's local programs folder,
#      the Start-menu entry "Варнел" and the entry in the list of programs;
#   3. the installed program, started from another current folder under a Russian locale
#      (ANSI code page 1251): its window's client size, a four- and a six-band reading picked by
#      keyboard and their texts as the save dialog offers them, the copied picture on the X
#      clipboard with each band's colour, a picture saved through the system's dialog, byte
#      for byte the bitmap the Linux build saves for the same reading; the help item and a
#      link, handed to a stand-in handler registered in the prefix;
#   3b. the page "Фото" of "Подбор номинала", under openbox: a photo of a resistor opened through
#      the page's dialog is read (Qt's JPEG plugin in the program folder), and its likeliest
#      reading, sent to the main window, shows red-violet-orange-gold there (27 кОм ±5 %);
#   4. started under a non-Russian locale (code page 1252): the window and its Cyrillic texts;
#   5. without dll\Кельмира.dll: a message box naming it, no window, a non-zero status;
#   6. the uninstaller, after which the prefix is as it was before the installer ran.
#   wine_checks.sh <output folder of packaging/windows/build.sh> <the Linux build's varnel>
# The output folder must come from a build with VARNEL_WIN_TESTS=1 (tests/windows/build_and_check.sh).
source "$(dirname "$0")/../e2e/lib.sh"
here=$(cd "$(dirname "$0")" && pwd)
win_out=$(realpath "$1")
linux_exe=$(realpath "$2")
# The Windows Qt chooses its own platform; the Linux run below sets xcb for itself.
unset QT_QPA_PLATFORM
triplet=x86_64-w64-mingw32

e2e_init wine
# Wine's processes end with the test; the test's folder stays when it failed (lib.sh).
wine_cleanup() {
    local status=$?
    set +e
    wineserver -k >/dev/null 2>&1
    (exit "$status")
    e2e_cleanup
}
trap wine_cleanup EXIT
start_xvfb

# --- The prefix --------------------------------------------------------------------------
export HOME=$WORK/home WINEPREFIX=$WORK/prefix WINEARCH=win64 WINEDEBUG=-all
# No prompts for Wine's Mono and Gecko, and no desktop entries made for the Start menu in
# the (Linux) home.
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=;mshtml="
mkdir -p "$HOME"
# Locales of the test's own, so that none need be generated on the machine: Russian gives
# Wine the ANSI code page 1251, American English 1252. Only Wine is given them: the test's
# own tools keep the C.UTF-8 locale, in which they read the windows' UTF-8 titles.
locales=$WORK/locales
mkdir -p "$locales"
localedef -i ru_RU -f UTF-8 "$locales/ru_RU.UTF-8"
localedef -i en_US -f UTF-8 "$locales/en_US.UTF-8"
russian=(env LOCPATH="$locales" LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8)
english=(env LOCPATH="$locales" LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8)
"${russian[@]}" wineboot -i >"$WORK/wineboot.log" 2>&1
wineserver -w
win_path() { winepath -w "$1" 2>/dev/null; }

# The tests built for Windows find Qt's and the compiler's DLLs there (wine-run.sh).
qt_bin=$(sed -n 's/^Qt6_DIR:PATH=\(.*\)\/lib\/cmake\/Qt6$/\1\/bin/p' "$win_out/cross/CMakeCache.txt")
[ -d "$qt_bin" ] || fail "Qt's bin folder named by $win_out/cross/CMakeCache.txt"
VARNEL_WIN_DLL_DIRS="$qt_bin:$(dirname "$($triplet-g++-posix -print-file-name=libstdc++-6.dll)"):$(dirname "$($triplet-g++-posix -print-file-name=libwinpthread-1.dll)")"
export VARNEL_WIN_DLL_DIRS

# --- The windows' fonts as Wine gives them ------------------------------------------------
# Windows' fonts are not in Wine, nor are Wine's own in this Wine (Debian's 8.0 looks for them
# beside its data folder, not in it): the windows' MS Sans Serif is drawn in the face Wine selects
# for the UI font (MS Shell Dlg, for the missing Tahoma), the host's Liberation Sans. With Wine's
# own fonts in the prefix's font folder, their Tahoma, before the bitmap MS Sans Serif among them.
# Each time every text is drawn in the family its widget asks for and every caption is whole
# (tst_windowfonts, which leaves pictures of the two windows in $WORK/fonts-*).
windows_fonts() {
    mkdir -p "$WORK/fonts-$1"
    VARNEL_EXPECTED_SANS=$2 VARNEL_WINDOW_PICTURES=$WORK/fonts-$1 "${russian[@]}" \
        ctest --test-dir "$win_out/cross" -L windows_fonts --output-on-failure \
        || fail "the windows' texts whole and drawn in $2 $3 ($WORK/fonts-$1)"
}
windows_fonts host "Liberation Sans" "without Wine's fonts"
wine_fonts=$(find /usr/share/wine/fonts -maxdepth 1 -type f \( -name '*.ttf' -o -name '*.fon' \) -printf '%f\n')
[ -n "$wine_fonts" ] || fail "Wine's own fonts in /usr/share/wine/fonts (fonts-wine)"
cp /usr/share/wine/fonts/*.ttf /usr/share/wine/fonts/*.fon "$WINEPREFIX/drive_c/windows/Fonts/"
windows_fonts wine Tahoma "with Wine's own fonts"
(cd "$WINEPREFIX/drive_c/windows/Fonts" && xargs -d '\n' rm -f <<<"$wine_fonts")
wineserver -w

# Times New Roman is not in Wine; its metric-compatible Liberation Serif stands in. Nor is
# Microsoft Sans Serif, Windows' own substitute for the bitmap font MS Sans Serif, which the
# program asks for: Liberation Sans, metric-compatible with its near kin Arial, stands in.
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "Times New Roman" /d "Liberation Serif" /f >/dev/null
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "Microsoft Sans Serif" /d "Liberation Sans" /f >/dev/null

# The stand-in handler for web and mail links and for .doc files: it records what it is given.
$triplet-gcc -municode -mwindows -O2 -o "$WORK/recorder.exe" "$here/recorder.c" -lshell32
handler="\"$(win_path "$WORK/recorder.exe")\" \"$(win_path "$WORK/opened.txt")\" \"%1\""
for class in http https mailto Varnel.TestDocument; do
    wine reg add "HKCR\\$class\\shell\\open\\command" /ve /d "$handler" /f >/dev/null
done
wine reg add 'HKCR\.doc' /ve /d Varnel.TestDocument /f >/dev/null
wineserver -w

# --- 1. The tests without a window ----------------------------------------------------
"${russian[@]}" ctest --test-dir "$win_out/cross" --output-on-failure || fail "the tests under Wine to pass"

# --- What the prefix holds before the installer runs -------------------------------------
snapshot() {
    wineserver -w
    (cd "$WINEPREFIX/drive_c" && find . -path ./windows -prune -o -printf '%y %p\n' | sort) >"$WORK/$1.files"
    local key
    for key in HKCU 'HKLM\Software'; do
        wine reg export "$key" "$WORK/$1.reg" /y >/dev/null
        iconv -f UTF-16 -t UTF-8 "$WORK/$1.reg" >>"$WORK/$1.registry"
    done
    rm "$WORK/$1.reg"
}

# --- 2. The installer ----------------------------------------------------------------------
setup=$(find "$win_out" -maxdepth 1 -name 'varnel-*-win64-setup.exe' | head -n1)
[ -n "$setup" ] || fail "an installer in $win_out"
install_silently() {
    "${russian[@]}" wine "$setup" /S || fail "the installer to end with status 0, not $?"
    wineserver -w
}
uninstall_silently() {
    "${russian[@]}" wine "$(win_path "$installed/uninstall.exe")" /S || fail "the uninstaller to end with status 0, not $?"
    wineserver -w
    # The uninstaller runs from a copy in the temporary folder, which goes at the next start. The
    # restart's own status is not the uninstaller's (one of six runs on this machine ended in this
    # function with no message, the restart or the uninstaller): what the uninstaller must leave is
    # checked after it.
    "${russian[@]}" wineboot -r >/dev/null 2>&1 || echo "note: wineboot -r ended with status $?; the checks after it tell"
    wineserver -w
}

# Installed and uninstalled at once, the prefix is as it was before.
snapshot before
install_silently
# The user's profile folder, named after the Unix user.
profile=$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -n1)
installed=$profile/AppData/Local/Programs/Варнел
for f in varnel.exe dll/Кельмира.dll doc/Варнел.doc "папка для картинок резисторов" \
         platforms/qwindows.dll imageformats/qjpeg.dll translations/qtbase_ru.qm uninstall.exe; do
    [ -e "$installed/$f" ] || fail "$installed/$f installed"
done
[ -f "$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Варнел.lnk" ] \
    || fail "the Start-menu entry \"Варнел\""
wine reg export 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Varnel' "$WORK/uninstall.reg" /y >/dev/null \
    || fail "the entry in the list of programs"
iconv -f UTF-16 -t UTF-8 "$WORK/uninstall.reg" | tr -d '\r' | grep -qx '"DisplayName"="Варнел"' \
    || fail "the list of programs to name \"Варнел\""
exe_win=$(win_path "$installed/varnel.exe")
uninstall_silently
snapshot after
diff -u "$WORK/before.files" "$WORK/after.files" || fail "the prefix's files as before the installer"
diff -u "$WORK/before.registry" "$WORK/after.registry" || fail "the prefix's registry as before the installer"
# Installed again for the program's own checks.
install_silently

# --- The reference: the Linux build saves the four-band reading ---------------------------
mkdir -p "$WORK/saved"
export QT_QPA_PLATFORM=xcb
start_program "$linux_exe"
focus_main
pick_reading 4 8 5 2
key shift+F12
wait_until "$E2E_TIMEOUT" has_other_window || fail "the Linux build's save dialog"
point_at_other_window
xdotool type --delay 10 "$WORK/saved/linux-four.bmp"
key Return
wait_until "$E2E_TIMEOUT" test -s "$WORK/saved/linux-four.bmp" || fail "the Linux build's bitmap written"
exit_by_menu
unset QT_QPA_PLATFORM

# --- 3. The installed program, Russian locale, from another folder --------------------------
mkdir -p "$WORK/elsewhere"
# start_wine_program <locale command...>: starts the installed program from another current
# folder and waits for its window; its client area below the menu bar must be 632 × 368.
start_wine_program() {
    (cd "$WORK/elsewhere" && exec "$@" wine "$exe_win") >"$WORK/program.log" 2>&1 &
    PROGRAM_PID=$!
    wait_until "$E2E_TIMEOUT" find_main_window || fail "a visible window titled \"Варнел\""
    WINDOW_PID=$(xdotool getwindowpid "$MAIN" 2>/dev/null || echo "$PROGRAM_PID")
    local width height
    read -r _ _ width height < <(window_geometry "$MAIN")
    MB=$((height - CLIENT_H))
    [ "$width" -eq "$CLIENT_W" ] || fail "the main window $CLIENT_W wide, it is $width"
    [ "$MB" -gt 10 ] && [ "$MB" -lt 60 ] || fail "a menu bar above a $CLIENT_H-high client area, window is $height high"
}

# Without a window manager Wine leaves X's input focus to the pointer, so no window reports
# the keyboard: keys go to the Wine window under the pointer, which passes them to its control
# that has Windows' focus.
point_at_wine_window() {
    local x y w h
    read -r x y w h < <(popup_geometry)
    xdotool mousemove $((x + w / 2)) $((y + h / 2))
}

# offered_name: opens the save dialog by Shift+F12 and copies the name it offers from its
# file-name field, which has the focus with the name selected; the dialog stays open.
offered_name() {
    focus_main
    key shift+F12
    wait_until "$E2E_TIMEOUT" has_other_window || fail "the system's save dialog after Shift+F12"
    clear_clipboard
    point_at_wine_window
    key ctrl+a ctrl+c
    wait_until "$E2E_TIMEOUT" clipboard_replaced || fail "the offered name to copy from the save dialog"
    clipboard_text
}

start_wine_program "${russian[@]}"
focus_main
pick_reading 4 8 5 2
copy_picture "$WORK/four.png"
check_bands "$WORK/four.png" yellow violet red gold
offered=$(offered_name)
# Wine's dialog drops the name's closing blank from its field; Windows' own is to be seen.
[ "${offered% }" = "4,7 кОм 5%" ] || fail "the dialog to offer \"4,7 кОм 5% \", it offers \"$offered\""
xdotool type --delay 10 "$(win_path "$WORK/saved")\\wine-four.bmp"
key Return
wait_until "$E2E_TIMEOUT" no_other_window || fail "the save dialog to close after Return"
wait_until "$E2E_TIMEOUT" test -s "$WORK/saved/wine-four.bmp" || fail "the bitmap saved through the dialog"
# The same file as the Linux build writes: its headers byte for byte, and its pixels the picture
# the program copied. Against the Linux build's pixels, all but the rows of the two text labels
# (rows 94 to 107 of the panel), which each system draws in its own fonts: MS Sans Serif here,
# its metric-compatible substitute there.
cmp -n 54 "$WORK/saved/wine-four.bmp" "$WORK/saved/linux-four.bmp" ||
    fail "the bitmap's headers as the Linux build writes them ($WORK/saved)"
differ=$(compare -metric AE "$WORK/saved/wine-four.bmp" "$WORK/four.png" null: 2>&1 || true)
[ "$differ" = "0" ] || fail "the saved bitmap to hold the copied picture; $differ pixels differ"
for rows in 632x94+0+0 632x12+0+108; do
    differ=$(compare -metric AE "$WORK/saved/wine-four.bmp[$rows]" "$WORK/saved/linux-four.bmp[$rows]" null: 2>&1 || true)
    [ "$differ" = "0" ] || fail "the bitmap's rows $rows as the Linux build's; $differ pixels differ ($WORK/saved)"
done
differ=$(compare -metric AE "$WORK/saved/wine-four.bmp" "$WORK/saved/linux-four.bmp" null: 2>&1 || true)
echo "the saved bitmap and the Linux build's: $differ pixels differ, all in the two text labels' rows"

# Six bands: red, violet, black, brown, brown, red.
click 570 40
pick_reading 2 8 1 4 3 2
copy_picture "$WORK/six.png"
check_bands "$WORK/six.png" red violet black brown brown red
offered=$(offered_name)
# Six bands: the offered name leaves out the "/K" of "ppm/K".
[ "$offered" = "2,7 кОм 1% 50 ppm" ] || fail "the dialog to offer \"2,7 кОм 1% 50 ppm\", it offers \"$offered\""
key Escape
wait_until "$E2E_TIMEOUT" no_other_window || fail "the save dialog to close on Escape"

# The help item ("Дополнительная информация " on the menu bar, clicked) and the link picture go
# to the handler the shell names.
opened_at_least() { [ -f "$WORK/opened.txt" ] && [ "$(wc -l <"$WORK/opened.txt")" -ge "$1" ]; }
focus_main
click 130 $((-MB / 2))
wait_until "$E2E_TIMEOUT" opened_at_least 1 || fail "the help item to hand the document to the shell"
click 584 $((PANEL_Y + 23))
wait_until "$E2E_TIMEOUT" opened_at_least 2 || fail "the link picture to hand its link to the shell"
source "${VARNEL_SETTINGS_SH:?must name generated/varnel_settings.sh of the Linux build}"
expected=$(printf '%s\nhttp://%s' "$(win_path "$installed/doc/Варнел.doc")" "$VARNEL_HAM_HOST")
[ "$(tr -d '\r' <"$WORK/opened.txt")" = "$expected" ] \
    || fail "handed to the shell: $expected; got: $(cat "$WORK/opened.txt")"
exit_by_menu
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status 0 after \"Выход\", got $EXIT_STATUS"

# --- 3b. The page "Фото", under a window manager ------------------------------------------
# As tests/e2e/photo.sh does with the Linux build: openbox gives the windows the keyboard, so
# each key waits for the window it is meant for. The photo lies in the test's folder, its path
# typed as Windows names it; a JPEG, which only Qt's plugin reads.
photos=("$here"/../data/photos/4B-27K-*.jpg)
cp "${photos[0]}" "$WORK/resistor.jpg" || fail "a photo of 27 кОм in tests/data/photos"
VARNEL_E2E_WM=openbox start_wm
start_wine_program "${russian[@]}"
focus_main
wait_keyboard "$MAIN" "the main window under openbox"
key F3
wait_until "$E2E_TIMEOUT" finder_shown || fail "F3 to open \"Подбор номинала\""
FINDER=$(finder_window)
wait_keyboard "$FINDER" "\"Подбор номинала\""
# Three pages on from "Номинал": "Фото", whose "Открыть…" has the keyboard; Ctrl+O opens its dialog.
key ctrl+Tab ctrl+Tab ctrl+Tab
key ctrl+o
photo_dialog() { xdotool search --onlyvisible --name '^Открыть снимок резистора$' 2>/dev/null | head -n1; }
photo_dialog_shown() { [ -n "$(photo_dialog)" ]; }
photo_dialog_gone() { [ -z "$(photo_dialog)" ]; }
wait_until "$E2E_TIMEOUT" photo_dialog_shown || fail "Ctrl+O to open the dialog \"Открыть снимок резистора\""
wait_keyboard "$(photo_dialog)" "the photo dialog"
xdotool type --delay 10 "$(win_path "$WORK/resistor.jpg")"
key Return
wait_until "$E2E_TIMEOUT" photo_dialog_gone || fail "the photo dialog to close on Return"
wait_keyboard "$FINDER" "\"Подбор номинала\" after the dialog"
# Tab to the photo, Tab to the readings; Enter sends the chosen one, the likeliest, once the
# reader has listed it: until then the main window keeps its reading. Wine hands a key to the
# window it has itself made active, a while after X's focus moved there on a click: a key sent
# in between goes to the window before, so Enter and Ctrl+C are pressed again until the picture
# copied from the main window shows the photo's reading.
key Tab Tab
photo_sent() {
    xdotool windowactivate --sync "$FINDER" >/dev/null 2>&1 || return 1
    wait_keyboard "$FINDER" "\"Подбор номинала\" again"
    key Return
    clear_clipboard
    focus_main
    wait_keyboard "$MAIN" "the main window"
    key ctrl+c
    wait_until 10 clipboard_has image/png || return 1
    xclip -selection clipboard -t image/png -o >"$WORK/photo-sent.png"
    rm -f "$WORK/photo-sent.png.rgb"
    [ "$(identify -format '%wx%h' "$WORK/photo-sent.png")" = 632x120 ] || return 1
    local band expected=(red violet orange gold) rgb name
    for band in 0 1 2 3; do
        rgb=$(pixel "$WORK/photo-sent.png" $((BAND_X[band] + BAND_W[band] / 2)) $((BAND_Y[band] + 25)))
        read -r name _ < <(nearest_strip "$rgb")
        [ "$name" = "${expected[band]}" ] || return 1
    done
}
wait_until "$E2E_TIMEOUT" photo_sent || fail "the photo's reading, red-violet-orange-gold, in the main window"
check_bands "$WORK/photo-sent.png" red violet orange gold
exit_by_menu
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status 0 after \"Выход\" under openbox, got $EXIT_STATUS"
kill "$WM_PID"
wait "$WM_PID" 2>/dev/null || true
WM_PID=
echo "the page \"Фото\" read the photo opened through its dialog and sent its reading"

# --- 4. A non-Russian locale -------------------------------------------------------------
# The window as it first shows, without the scrolling notice's row (client rows 268 to 287),
# which moves on its own.
still_parts() {
    convert "$1" \( -clone 0 -crop "632x$((MB + 268))+0+0" +repage \) \
        \( -clone 0 -crop "632x$((CLIENT_H - 288))+0+$((MB + 288))" +repage \) -delete 0 -append "$2"
}
# painted_into <file>: a picture of the window once it is painted (it maps blank first, and a
# busy machine paints it late): more than a hundred colours.
painted_into() {
    import -window "$MAIN" "$1" 2>/dev/null && [ "$(convert "$1" -format '%k' info: 2>/dev/null || echo 0)" -ge 100 ]
}
start_wine_program "${english[@]}"
wait_until "$E2E_TIMEOUT" painted_into "$WORK/english-window.png" || fail "the window painted under code page 1252"
exit_by_menu
still_parts "$WORK/english-window.png" "$WORK/english.png"
start_wine_program "${russian[@]}"
wait_until "$E2E_TIMEOUT" painted_into "$WORK/russian-window.png" || fail "the window painted under code page 1251"
exit_by_menu
still_parts "$WORK/russian-window.png" "$WORK/russian.png"
# Every caption is Cyrillic: shown as under the Russian code page, none is lost or replaced.
differ=$(compare -metric AE "$WORK/english.png" "$WORK/russian.png" null: 2>&1 || true)
[ "$differ" = "0" ] || fail "the window under code page 1252 as under 1251 ($WORK/english-window.png); $differ pixels differ"

# --- At 150 %: Windows' scaling asked of the program (144 dots per inch) -------------------
# The window keeps its layout, one and a half times as large: client 948 × 552 below the bar.
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null
wineserver -w
CLIENT_W=948 CLIENT_H=552 start_wine_program "${russian[@]}"
exit_by_menu
wine reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f >/dev/null
wineserver -w

# --- 5. Without the nominal library, or without its function -----------------------------
# refused <what the message must name> <what is missing>: the program started with the library
# as the caller left it shows a message box titled "Варнел" naming it, opens no window and ends
# with a non-zero status once the box is closed. Wine's message-box channel records the box's
# text (UTF-16, non-ASCII as \XXXX escapes).
box_shown() {
    MAIN=$(xdotool search --onlyvisible --name '^Варнел$' 2>/dev/null | head -n1)
    [ -n "$MAIN" ]
}
refused() {
    (cd "$WORK/elsewhere" && WINEDEBUG=-all,+msgbox exec "${russian[@]}" wine "$exe_win") 2>"$WORK/msgbox.log" &
    PROGRAM_PID=$!
    wait_until "$E2E_TIMEOUT" box_shown || fail "a message box titled \"Варнел\" $2"
    [ "$(xwininfo -id "$MAIN" | awk '/^  Width:/ {print $2}')" -ne "$CLIENT_W" ] || fail "no main window $2"
    local shown
    # (Wine cuts a long text short after some 80 characters, marking it with "...".)
    shown=$(sed -n 's/.*MSGBOX_OnInit L"\(.*\)"\(\.\.\.\)\{0,1\}$/\1/p' "$WORK/msgbox.log" |
        perl -CS -pe 's/\\\\/\x00/g; s/\\([0-9a-f]{4})/chr(hex($1))/ge; s/\\n/\n/g; s/\x00/\\/g')
    grep -qF "$1" <<<"$shown" || fail "the message $2 to name $1; it says: $shown"
    xdotool mousemove --window "$MAIN" 20 20
    key Return
    wait_for_exit "the message box"
    [ "$EXIT_STATUS" -ne 0 ] || fail "a non-zero exit status $2"
}
mv "$installed/dll/Кельмира.dll" "$WORK/Кельмира.dll"
refused 'dll\Кельмира.dll' "without dll\\Кельмира.dll"
# A DLL of that name without GetResistNominal: one of Qt's.
cp "$installed/Qt6Core.dll" "$installed/dll/Кельмира.dll"
refused 'GetResistNominal' "with a library that lacks GetResistNominal"
mv "$WORK/Кельмира.dll" "$installed/dll/Кельмира.dll"

# --- 6. The uninstaller, after the program has run -----------------------------------------
# What the system keeps of a run is its own (the dialog's recent folders); the program's files,
# the Start-menu entry and the entry in the list of programs go.
uninstall_silently
[ ! -e "$installed" ] || fail "$installed removed by the uninstaller"
[ ! -e "$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Варнел.lnk" ] || fail "the Start-menu entry removed"
! wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Varnel' >/dev/null 2>&1 \
    || fail "the entry in the list of programs removed"
echo "PASS: the Windows build under Wine on $DISPLAY"
