// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
/* A weston module that gives the headless compositor one seat with a keyboard, as every
 * desktop has. The headless backend has no input devices, so it offers no wl_seat, and a
 * Wayland client without a seat has no clipboard and no keyboard focus: its windows are
 * never activated. With this seat the desktop shell hands the keyboard to each new window,
 * which is what a compositor on a real machine does. Nothing is typed through it. */

#include <libweston/libweston.h>
#include <stdlib.h>

/* Exported by libweston but declared only in its internal header. */
void weston_seat_init(struct weston_seat* seat, struct weston_compositor* ec, const char* seat_name);
int weston_seat_init_keyboard(struct weston_seat* seat, struct xkb_keymap* keymap);
void weston_seat_release(struct weston_seat* seat);

struct test_seat {
    struct weston_seat seat;
    struct wl_listener destroy;
};

static void compositor_destroyed(struct wl_listener* listener, void* data)
{
    struct test_seat* s = wl_container_of(listener, s, destroy);
    (void)data;
    wl_list_remove(&s->destroy.link);
    weston_seat_release(&s->seat);
    free(s);
}

WL_EXPORT int wet_module_init(struct weston_compositor* compositor, int* argc, char* argv[])
{
    struct test_seat* s = calloc(1, sizeof *s);
    (void)argc;
    (void)argv;
    if (!s)
        return -1;
    weston_seat_init(&s->seat, compositor, "seat0");
    if (weston_seat_init_keyboard(&s->seat, NULL) < 0) {
        weston_seat_release(&s->seat);
        free(s);
        return -1;
    }
    s->destroy.notify = compositor_destroyed;
    wl_signal_add(&compositor->destroy_signal, &s->destroy);
    return 0;
}
