#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2024 The Варнел developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Saving over a file in a folder the user may not write to: the program shows its error
# report, a message box titled "Варнел", and the file stays as it was.
#   save_error.sh <path to the varnel executable>
#
# Root writes into a read-only folder regardless of its mode, and CI runs as root. So as
# root the program runs as the unprivileged user nobody (setpriv from util-linux), for whom
# the folder's mode holds; chattr +i would bind root too, but containers often lack the
# capability and some file systems lack the attribute. The X server needs no cookie here,
# so nobody can connect to it.
source "$(dirname "$0")/lib.sh"
e2e_init save-error
copy_program "$1"
start_xvfb

locked="$WORK/locked"
mkdir "$locked"
printf 'an earlier picture\n' >"$locked/picture.bmp"
cp "$locked/picture.bmp" "$WORK/original.bmp"
chmod 755 "$locked"
chmod 444 "$locked/picture.bmp"
chmod 555 "$locked"

as_user=()
if [ "$(id -u)" -eq 0 ]; then
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
    getent group nogroup >/dev/null || as_user=(setpriv --reuid=nobody --regid=nobody --clear-groups --)
    chown nobody "$WORK/runtime"
    # Nothing the program reads may stay in the checkout, which nobody may not be able to
    # enter: its folder is a copy in $WORK, and so are the sanitizer files; it starts in $WORK.
    share_sanitizer_files
    cd "$WORK"
fi
start_program "$WORK/bin/varnel" "${as_user[@]}"
focus_main

key shift+F12
wait_until "$E2E_TIMEOUT" has_other_window || fail "the save dialog after Shift+F12"
point_at_other_window
xdotool type --delay 10 "$locked/picture.bmp"
key Return

report_window() { xdotool search --onlyvisible --name '^Варнел$' | grep -vx "$MAIN" | head -n1; }
report_shown() { [ -n "$(report_window)" ]; }
wait_until "$E2E_TIMEOUT" report_shown || fail "a second window titled \"Варнел\", the error report"
# Under X11 a message box's text cannot be read from outside (its Ctrl+C copy exists on
# Windows only); the words of the report are checked by the capture unit test. Here: the
# report's caption, the critical icon (the only red in the box) and that it takes Return.
# Mapped is not yet painted: the box is looked at until its icon shows, a busy machine paints late.
red_pixels() {
    import -window "$(report_window)" "$WORK/report.png" 2>/dev/null || { red=0; return 1; }
    red=$(convert "$WORK/report.png" -depth 8 rgb:- | od -An -tu1 -v -w3 \
          | awk '$1 > 180 && $2 < 90 && $3 < 90 {n++} END {print n + 0}')
    [ "$red" -gt 100 ]
}
red=0
wait_until "$E2E_TIMEOUT" red_pixels || true
[ "$red" -gt 100 ] || fail "the critical icon in the report $WORK/report.png, found $red red pixels"
point_at_other_window
key Return
wait_until "$E2E_TIMEOUT" no_other_window || fail "the report to close on Return"

cmp -s "$locked/picture.bmp" "$WORK/original.bmp" || fail "the earlier file in $locked unchanged"
[ "$(ls -A "$locked")" = "picture.bmp" ] || fail "nothing else in $locked, found: $(ls -A "$locked")"

exit_by_menu
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status 0 after \"Выход\", got $EXIT_STATUS"
echo "PASS: error report shown, $locked/picture.bmp unchanged"
