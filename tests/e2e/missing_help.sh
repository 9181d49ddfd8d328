#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Without doc/ the menu item "Дополнительная информация " still hands the document's file
# URL to the desktop and the program itself shows nothing about it.
#   missing_help.sh <path to the varnel executable>
source "$(dirname "$0")/lib.sh"
e2e_init missing-help
copy_program "$1"
rm -r "$WORK/bin/doc"
start_xvfb
install_xdg_open
start_program "$WORK/bin/varnel"
focus_main

# The item sits in the menu bar right after "Файл".
click 140 $((-MB / 2))
opened() { [ -s "$WORK/opened" ]; }
wait_until "$E2E_TIMEOUT" opened || fail "the help item to hand its document to xdg-open"
# The opener reports nothing back. Whatever the program shows about it, it shows before it
# takes its next key: once Ctrl+C has put the picture on the clipboard, no window of its own
# may be open (a message box would also keep the copy from happening).
clear_clipboard
focus_main
key ctrl+c
wait_until "$E2E_TIMEOUT" clipboard_has image/png || fail "Ctrl+C to copy the picture after the help item"
no_other_window || fail "no window of the program after opening the missing help"

# Qt passes the URL percent-encoded; decode it to compare with the path.
url=$(head -n1 "$WORK/opened")
decoded=$(printf '%b' "$(sed 's/%\([0-9A-Fa-f][0-9A-Fa-f]\)/\\x\1/g' <<<"$url")")
[ "$decoded" = "file://$WORK/bin/doc/Варнел.doc" ] \
    || fail "xdg-open given file://$WORK/bin/doc/Варнел.doc, got $url"

exit_by_menu
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status 0 after \"Выход\", got $EXIT_STATUS"
echo "PASS: $decoded handed to the desktop, no message"
