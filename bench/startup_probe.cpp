// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Times a program's start-up to its first painted window on an X server (run it on Xvfb
// started with -br, so that unpainted window content reads black):
//
//   startup_probe TITLE PROGRAM [ARGS...]
//
// starts PROGRAM, polls the server every millisecond for a viewable top-level window whose
// title is TITLE and whose content holds a pixel that is not black, prints the milliseconds
// from the start to that moment on stdout, then asks the window to close (WM_DELETE_WINDOW)
// and waits for PROGRAM to end. PROGRAM may be /usr/bin/time wrapping the real program.
// Exit status: 0 measured, 1 no window within 20 s, 2 usage or display error.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

double nowMs()
{
    timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void sleepMs(double ms)
{
    timespec t {0, static_cast<long>(ms * 1e6)};
    nanosleep(&t, nullptr);
}

// A window may vanish between listing and asking; such errors are expected and ignored.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

std::string windowTitle(Display* dpy, Window w)
{
    const Atom netName = XInternAtom(dpy, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(dpy, w, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) == Success
        && data) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return title;
}

bool painted(Display* dpy, Window w, const XWindowAttributes& a)
{
    if (a.width < 4 || a.height < 4)
        return false;
    // A few points spread over the window: any of them no longer black means it was drawn.
    const int points[][2] = {{a.width / 2, a.height / 2}, {a.width / 4, a.height / 4},
        {3 * a.width / 4, 3 * a.height / 4}, {2, 2}, {a.width - 3, a.height - 3}};
    for (const auto& p : points) {
        XImage* image = XGetImage(dpy, w, p[0], p[1], 1, 1, AllPlanes, ZPixmap);
        if (!image)
            continue;
        const unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        if ((pixel & 0xffffff) != 0)
            return true;
    }
    return false;
}

Window findPaintedWindow(Display* dpy, const std::string& title)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes a {};
        if (!XGetWindowAttributes(dpy, children[i], &a) || a.map_state != IsViewable)
            continue;
        if (windowTitle(dpy, children[i]) == title && painted(dpy, children[i], a))
            found = children[i];
    }
    if (children)
        XFree(children);
    return found;
}

void askToClose(Display* dpy, Window w)
{
    XEvent e {};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy, w, False, NoEventMask, &e);
    XFlush(dpy);
}

pid_t windowPid(Display* dpy, Window w)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    pid_t pid = 0;
    if (XGetWindowProperty(dpy, w, XInternAtom(dpy, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL, &type, &format,
            &count, &after, &data)
            == Success
        && data) {
        if (count == 1 && format == 32)
            pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
        XFree(data);
    }
    return pid;
}

// Waits up to timeoutMs for the child; kills the window's owner (which may be a grandchild
// under /usr/bin/time) and the child when they do not end by themselves.
void reap(pid_t child, double timeoutMs, pid_t owner = 0)
{
    const double end = nowMs() + timeoutMs;
    int status = 0;
    while (nowMs() < end) {
        if (waitpid(child, &status, WNOHANG) == child)
            return;
        sleepMs(5);
    }
    if (owner > 0)
        kill(owner, SIGTERM);
    else
        kill(child, SIGTERM);
    waitpid(child, &status, 0);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TITLE PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const std::string title = argv[1];
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "startup_probe: cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(ignoreXError);

    const double start = nowMs();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }

    Window window = 0;
    while (!window && nowMs() - start < 20000) {
        window = findPaintedWindow(dpy, title);
        if (!window) {
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child) {
                std::fprintf(stderr, "startup_probe: the program ended without a window\n");
                XCloseDisplay(dpy);
                return 1;
            }
            sleepMs(1);
        }
    }
    const double elapsed = nowMs() - start;

    if (!window) {
        std::fprintf(stderr, "startup_probe: no painted window titled \"%s\"\n", title.c_str());
        reap(child, 0);
        XCloseDisplay(dpy);
        return 1;
    }
    std::printf("%.1f\n", elapsed);
    std::fflush(stdout);

    // Let the window settle for a moment, so that the peak memory covers a shown window.
    sleepMs(300);
    const pid_t owner = windowPid(dpy, window);
    askToClose(dpy, window);
    reap(child, 5000, owner);
    XCloseDisplay(dpy);
    return 0;
}
