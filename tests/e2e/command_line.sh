#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2024 The Варнел developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The program has no command line: Qt's own options (a window title, a geometry, a style,
# right-to-left layout) change nothing. Started with them, the window has its own title and
# size and shows, pixel for pixel, what it shows when started plainly.
#   command_line.sh <path to the varnel executable>
source "$(dirname "$0")/lib.sh"
e2e_init command-line
start_xvfb

# What the window shows, from the top of the client area down to the picture panel's foot;
# the scrolling notice below it moves with time.
client_shot() {
    import -window "$MAIN" -crop "$CLIENT_W"x"$((PANEL_Y + 120))+0+$MB" +repage "$WORK/$1.png"
}

start_program "$1"
client_shot plain
kill "$PROGRAM_PID"
wait "$PROGRAM_PID" 2>/dev/null || true
wait_until "$E2E_TIMEOUT" eval '! find_main_window' || fail "the plainly started program to go"

cat >"$WORK/with-options" <<EOS
#!/bin/sh
exec "$1" -qwindowtitle Другое -qwindowgeometry 300x200+10+10 -reverse -style windows "\$@"
EOS
chmod 755 "$WORK/with-options"
start_program "$WORK/with-options" # waits for a window titled "Варнел" of the stored width
client_shot options
differ=$(compare -metric AE "$WORK/plain.png" "$WORK/options.png" null: 2>&1 || true)
[ "$differ" = "0" ] || fail "the window started with Qt's options to look as started plainly; $differ pixels differ"

exit_by_menu
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status 0 after \"Выход\", got $EXIT_STATUS"
echo "PASS: Qt's command-line options change nothing"
