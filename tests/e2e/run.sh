#!/usr/bin/env bash
# Drives the built program on a private X server, from outside only, as a user would:
# picks colours by keyboard and by mouse in each band-count mode, copies the picture and
# checks the bands on it, saves it as a bitmap, follows two links, opens and closes the
# About window and leaves through the menu.
#   run.sh <path to the varnel executable>
# VARNEL_E2E_WEB_HOST and VARNEL_E2E_HAM_HOST name the link targets the build was made with.
source "$(dirname "$0")/lib.sh"
exe=$1
web_host=${VARNEL_E2E_WEB_HOST:-varnel.example.org}
ham_host=${VARNEL_E2E_HAM_HOST:-www.qrz.ru}

e2e_init e2e
start_xvfb
install_xdg_open
start_program "$exe"
focus_main

shot() {
    import -window "$MAIN" "$WORK/$1.png"
}

# The picture panel on the screen, 145 rows below the top of the client area, is what the
# program copies: this places the client area right below the menu bar.
check_panel_on_screen() {
    shot screen-$1
    convert "$WORK/screen-$1.png" -crop "632x120+0+$((MB + PANEL_Y))" +repage "$WORK/panel-$1.png"
    local differ
    differ=$(compare -metric AE "$WORK/panel-$1.png" "$2" null: 2>&1 || true)
    [ "$differ" = "0" ] || fail "the copied picture $2 to match the screen at client (0,$PANEL_Y); $differ pixels differ"
}

memo_colours() {
    shot memo
    convert "$WORK/memo.png" -crop "620x37+6+$((MB + 318))" -format '%k' info:
}
memo_blank() { [ "$(memo_colours)" -eq 1 ]; }

# Four bands, by keyboard: yellow, violet, red, gold.
pick_by_keyboard 1 4
pick_by_keyboard 2 8
pick_by_keyboard 3 5
pick_by_keyboard 4 2
copy_picture "$WORK/four.png"
check_bands "$WORK/four.png" yellow violet red gold
check_panel_on_screen four "$WORK/four.png"

# Six bands, by keyboard: red, violet, black, brown, brown, red.
click 570 40
wait_until "$E2E_TIMEOUT" memo_blank || fail "an empty result after switching to six bands"
pick_by_keyboard 1 2
pick_by_keyboard 2 8
pick_by_keyboard 3 1
pick_by_keyboard 4 4
pick_by_keyboard 5 3
pick_by_keyboard 6 2
copy_picture "$WORK/six.png"
check_bands "$WORK/six.png" red violet black brown brown red

# Five bands, by mouse: green, blue, black, brown, red.
click 298 40
wait_until "$E2E_TIMEOUT" memo_blank || fail "an empty result after switching to five bands"
pick_by_mouse 1 4 9
pick_by_mouse 2 6 10
pick_by_mouse 3 0 10
pick_by_mouse 4 3 12
pick_by_mouse 5 3 8
copy_picture "$WORK/five.png"
check_bands "$WORK/five.png" green blue black brown red
[ "$(memo_colours)" -gt 1 ] || fail "the nominal in the result area after five picks"

# Saving: the dialog offers the nominal as the name; the file is the picture as a bitmap.
focus_main
key shift+F12
wait_until "$E2E_TIMEOUT" has_other_window || fail "the save dialog after Shift+F12"
point_at_other_window
clear_clipboard
key ctrl+c
wait_until "$E2E_TIMEOUT" clipboard_replaced || fail "the offered name to copy from the dialog"
offered=$(clipboard_text)
[ "$offered" = "5,6 кОм 2% " ] || fail "the dialog to offer \"5,6 кОм 2% \", it offers \"$offered\""
mkdir "$WORK/saved"
xdotool type --delay 10 "$WORK/saved/five.bmp"
key Return
wait_until "$E2E_TIMEOUT" no_other_window || fail "the save dialog to close after Return"
wait_until "$E2E_TIMEOUT" test -s "$WORK/saved/five.bmp" || fail "$WORK/saved/five.bmp written"
le32() { od -An -tu4 -j "$2" -N4 "$1" | tr -d ' '; }
[ "$(head -c2 "$WORK/saved/five.bmp")" = "BM" ] || fail "a bitmap file starting with BM"
[ "$(le32 "$WORK/saved/five.bmp" 14)" = 40 ] || fail "a 40-byte info header in the bitmap"
[ "$(le32 "$WORK/saved/five.bmp" 18)x$(le32 "$WORK/saved/five.bmp" 22)" = 632x120 ] \
    || fail "a 632x120 bitmap"
differ=$(compare -metric AE "$WORK/saved/five.bmp" "$WORK/five.png" null: 2>&1 || true)
[ "$differ" = "0" ] || fail "the saved bitmap to hold the copied picture; $differ pixels differ"

# Links go to the desktop's opener.
opened_at_least() { [ -f "$WORK/opened" ] && [ "$(wc -l <"$WORK/opened")" -ge "$1" ]; }
click 584 $((PANEL_Y + 23))
wait_until "$E2E_TIMEOUT" opened_at_least 1 || fail "the link picture to open a link"
click 112 $((PANEL_Y + 100))
wait_until "$E2E_TIMEOUT" opened_at_least 2 || fail "the link label to open a link"
expected=$(printf 'http://%s\nhttp://%s/' "$ham_host" "$web_host")
[ "$(cat "$WORK/opened")" = "$expected" ] || fail "links opened: $expected; got: $(cat "$WORK/opened")"

# The About window: F2 shows it, Escape closes it.
about_shown() { xdotool search --onlyvisible --name '^О программе$' >/dev/null 2>&1; }
focus_main
key F2
wait_until "$E2E_TIMEOUT" about_shown || fail "the About window after F2"
key Escape
wait_until "$E2E_TIMEOUT" eval '! about_shown' || fail "the About window to close on Escape"

exit_by_menu
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status 0 after \"Выход\", got $EXIT_STATUS"
echo "PASS: end-to-end run on $DISPLAY"
