// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QSize>

#include <functional>

class QWidget;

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
