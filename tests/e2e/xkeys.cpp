// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
/* Presses keys by their key codes through XTest, whatever the layout makes of them
 * (xdotool picks other codes under a Cyrillic layout), and locks the keyboard group.
 *   xkeys group <n>            locks group n (0 the first layout, 1 the second)
 *   xkeys <chord>...           each chord is [ctrl+][shift+][alt+]<key code>, e.g. ctrl+54
 * The display is $DISPLAY. */
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static void press(Display* display, const char* chord)
{
    static const struct Modifier {
        const char* name;
        KeySym sym;
    } modifiers[] = {{"ctrl+", XK_Control_L}, {"shift+", XK_Shift_L}, {"alt+", XK_Alt_L}};
    KeyCode held[3];
    int count = 0;
    for (int matched = 1; matched;) {
        matched = 0;
        for (size_t m = 0; m < sizeof modifiers / sizeof modifiers[0]; ++m) {
            size_t length = strlen(modifiers[m].name);
            if (count < 3 && strncmp(chord, modifiers[m].name, length) == 0) {
                held[count++] = XKeysymToKeycode(display, modifiers[m].sym);
                chord += length;
                matched = 1;
            }
        }
    }
    KeyCode code = (KeyCode)atoi(chord);
    for (int i = 0; i < count; ++i)
        XTestFakeKeyEvent(display, held[i], True, CurrentTime);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    for (int i = count - 1; i >= 0; --i)
        XTestFakeKeyEvent(display, held[i], False, CurrentTime);
    XSync(display, False);
    usleep(30000);
}

int main(int argc, char** argv)
{
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "xkeys: cannot open the display\n");
        return 1;
    }
    if (argc == 3 && strcmp(argv[1], "group") == 0) {
        XkbLockGroup(display, XkbUseCoreKbd, (unsigned)atoi(argv[2]));
        XSync(display, False);
    } else {
        for (int i = 1; i < argc; ++i)
            press(display, argv[i]);
    }
    XCloseDisplay(display);
    return 0;
}
