#pragma once

#include <QMargins>

#include <optional>

class QWidget;

// The frame a window manager has put around a top-level window, as it announces it in the
// window's _NET_FRAME_EXTENTS property under X11. Qt keeps its own idea of the frame, which it
// refreshes only when the window is moved or resized: a window that the manager frames where
// it asked to be keeps an empty one. Empty where there is no such property (no window manager,
// or not mapped yet) and on other platforms, where Qt's own idea holds.
std::optional<QMargins> announcedFrame(const QWidget* window);
