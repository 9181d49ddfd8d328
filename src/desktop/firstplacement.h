// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QSize>

#include <functional>

class QWidget;

// Workaround: under an X11 window manager QWidget::move() places the frame's corner, but Qt 6.4
// learns the frame only after the window is mapped, so a window centred before it shows lands off
// by its frame. Still needed while e2e_x11_openbox and e2e_monitors find the windows off centre
// with a plain move() before show().
//
// Places a top-level window on its first showing, frame included: where() takes the
// window's outer size and gives the outer top-left corner. A window manager's frame is
// known only once the window is mapped, so the window goes to its place before it is
// mapped, as well as it can be known then, and moves once more when its real frame
// turns out to change the answer. Later showings keep wherever the user left it.
void placeOnFirstShowing(QWidget* window, std::function<QPoint(QSize outerSize)> where);

// The outer top-left corner that centres a window of this outer size over the frame of the
// window its parent belongs to (the main window), kept on the screen's positive side; the
// window's own place when it has no parent.
QPoint centredOverParentWindow(const QWidget* window, QSize outer);
