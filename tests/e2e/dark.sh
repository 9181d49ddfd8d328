#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2024 The Варнел developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A dark colour scheme on the desktop (GNOME's dark theme through Qt's GTK platform theme, and
# a dark KDE colour file) leaves the program on the style's light palette: the copied picture
# equals the one copied under no scheme at all, and the nominal caption, the notice, the
# links and the About window's texts keep a contrast of at least 4.5:1 with their ground.
#   dark.sh <path to the varnel executable>
source "$(dirname "$0")/lib.sh"
exe=$1

e2e_init dark
start_xvfb

# contrast <png> <w>x<h>+<x>+<y>: the contrast ratio (as "7.31") between the area's most
# common colour, its ground, and the colour that stands out most from it, its text.
contrast() {
    convert "$1" -crop "$2" +repage -depth 8 rgb:- | od -An -tu1 -v -w3 | awk '
        function lum(c) { c /= 255; return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ^ 2.4 }
        { n[$1 " " $2 " " $3]++ }
        END {
            for (c in n) if (n[c] > most) { most = n[c]; ground = c }
            split(ground, g, " "); lg = 0.2126 * lum(g[1]) + 0.7152 * lum(g[2]) + 0.0722 * lum(g[3])
            best = 1
            for (c in n) {
                if (n[c] < 3) continue # a stray pixel of smoothing is no text
                split(c, f, " "); lf = 0.2126 * lum(f[1]) + 0.7152 * lum(f[2]) + 0.0722 * lum(f[3])
                r = lf > lg ? (lf + 0.05) / (lg + 0.05) : (lg + 0.05) / (lf + 0.05)
                if (r > best) best = r
            }
            printf "%.2f\n", best
        }'
}

# painted <window> <png>: a shot of the window with its texts and pictures on it by now.
painted() {
    import -window "$1" "$2" 2>/dev/null && [ "$(convert "$2" -format '%k' info:)" -gt 20 ]
}

# ground <png>: the most common colour, as "r g b".
ground() {
    convert "$1" -depth 8 rgb:- | od -An -tu1 -v -w3 | sort | uniq -c | sort -rn | awk 'NR == 1 {print $2, $3, $4}'
}

# readable <png> <geometry> <what>: its text keeps a contrast of 4.5:1 at least.
readable() {
    local ratio
    ratio=$(contrast "$1" "$2")
    awk -v r="$ratio" 'BEGIN { exit !(r >= 4.5) }' || fail "$3 readable (contrast 4.5:1), it has $ratio:1 in $1 at $2"
}

# run_scheme <name> [env assignments...]: picks the same colours, copies the picture, checks
# the texts on the screen and in the About window, and leaves the program running no more.
run_scheme() {
    local name=$1
    shift
    start_program "$exe" env "$@"
    focus_main
    pick_reading 4 8 5 2
    copy_picture "$WORK/$name.png"
    import -window "$MAIN" "$WORK/$name-main.png"
    # Below the menu bar, whose height follows the desktop's menu font.
    convert "$WORK/$name-main.png" -crop "${CLIENT_W}x${CLIENT_H}+0+$MB" +repage "$WORK/$name-central.png"
    local p=$((MB + PANEL_Y))
    # The nominal caption under the resistor and the link label beside it, in the copy.
    readable "$WORK/$name.png" 120x15+350+93 "the nominal caption ($name)"
    readable "$WORK/$name.png" 70x15+90+93 "the link label in the picture ($name)"
    # The scrolling notice below the panel, and the memo.
    readable "$WORK/$name-main.png" "97x15+72+$((MB + 270))" "the notice ($name)"
    readable "$WORK/$name-main.png" "300x20+160+$((MB + 320))" "the nominal in the memo ($name)"

    # The menu "Файл", a window of its own.
    click 20 $((-MB / 2))
    wait_until "$E2E_TIMEOUT" has_other_window || fail "the menu \"Файл\" to open ($name)"
    wait_until "$E2E_TIMEOUT" painted "$(other_windows | head -n1)" "$WORK/$name-menu.png" \
        || fail "the menu \"Файл\" painted ($name)"
    readable "$WORK/$name-menu.png" "$(identify -format '%wx%h+0+0' "$WORK/$name-menu.png")" "the menu \"Файл\" ($name)"
    key Escape
    wait_until "$E2E_TIMEOUT" no_other_window || fail "the menu to close on Escape ($name)"
    focus_main

    key F2
    wait_until "$E2E_TIMEOUT" about_shown || fail "the About window after F2 ($name)"
    wait_until "$E2E_TIMEOUT" painted "$(about_window)" "$WORK/$name-about.png" \
        || fail "the About window painted ($name)"
    local a=$WORK/$name-about.png
    readable "$a" 240x19+81+40 "the program's name in the About window ($name)"
    readable "$a" 171x19+112+80 "the author's link in the About window ($name)"
    readable "$a" 305x41+24+120 "the credits note in the About window ($name)"
    readable "$a" 169x19+96+160 "the web link in the About window ($name)"
    readable "$a" 321x65+16+184 "the paragraph in the About window ($name)"
    readable "$a" 138x22+112+304 "\"Благодарности:\" in the About window ($name)"
    readable "$a" 99x10+128+336 "the dedication in the About window ($name)"
    kill "$PROGRAM_PID"
    wait "$PROGRAM_PID" 2>/dev/null || true
    PROGRAM_PID=
}
about_shown() { [ -n "$(about_window)" ]; }

run_scheme light
run_scheme gnome-dark XDG_CURRENT_DESKTOP=GNOME GTK_THEME=Adwaita:dark

mkdir -p "$WORK/kde/kdeglobals.d"
cat >"$WORK/kde/kdeglobals" <<'KDE'
[Colors:Window]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241
[Colors:View]
BackgroundNormal=35,38,41
ForegroundNormal=239,240,241
[Colors:Button]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241
[Colors:Selection]
BackgroundNormal=61,174,233
ForegroundNormal=239,240,241
[General]
ColorScheme=BreezeDark
KDE
run_scheme kde-dark XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 KDE_FULL_SESSION=true XDG_CONFIG_HOME="$WORK/kde"

# The window below its menu bar as the light run shows it, the scrolling notice's row aside.
without_notice "$WORK/light-central.png" "$WORK/light-window.png"
for scheme in gnome-dark kde-dark; do
    differ=$(compare -metric AE "$WORK/$scheme.png" "$WORK/light.png" null: 2>&1 || true)
    [ "$differ" = "0" ] || fail "the picture copied under $scheme to equal the light one; $differ pixels differ"
    # The desktop's menu font may differ (that is the font's business): the menu's ground is compared.
    [ "$(ground "$WORK/$scheme-menu.png")" = "$(ground "$WORK/light-menu.png")" ] \
        || fail "the menu under $scheme on the light one's ground $(ground "$WORK/light-menu.png"), it has $(ground "$WORK/$scheme-menu.png")"
    without_notice "$WORK/$scheme-central.png" "$WORK/$scheme-window.png"
    differ=$(compare -metric AE "$WORK/$scheme-window.png" "$WORK/light-window.png" null: 2>&1 || true)
    [ "$differ" = "0" ] || fail "the window under $scheme to look as the light one; $differ pixels differ"
done
echo "PASS: light palette under dark GNOME and KDE schemes"
