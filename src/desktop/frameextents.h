// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QPoint>

#include <optional>

class QWidget;

// Workaround: Qt 6.4's xcb platform reads the frame only when the window moves or is resized, and
// a drag by the frame only from the event after it. Still needed while e2e_x11_openbox finds the
// About window placed by a stale frame with QWidget::frameGeometry() in place of these.
//
// The frame a window manager has put around a top-level window, as it announces it in the
// window's _NET_FRAME_EXTENTS property under X11. Qt keeps its own idea of the frame, which it
// refreshes only when the window is moved or resized: a window that the manager frames where
// it asked to be keeps an empty one. Empty where there is no such property (no window manager,
// or not mapped yet) and on other platforms, where Qt's own idea holds.
std::optional<QMargins> announcedFrame(const QWidget* window);

// Where the window's client area stands on the screen now, asked of the X server. Qt learns of a
// move only from the event that follows it, so during a drag by the window manager's frame its
// idea of the place can be behind the screen. Empty on other platforms.
std::optional<QPoint> clientPlaceNow(const QWidget* window);
