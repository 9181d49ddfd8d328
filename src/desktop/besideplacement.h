// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The outer top-left corner of a window of outer size `outer` that opens beside the frame
// `mainFrame`, inside `workArea`: to its right where the work area has room, else to its left,
// else below it, top or left edges lined up as far as the work area lets them. Where none has
// room, the place inside the work area that covers least of the `keepClear` areas and, of
// places alike in that, least of the main frame; rightward and upward places first.
QPoint placeBeside(const QRect& mainFrame, const QRect& workArea, QSize outer, const QList<QRect>& keepClear);

// The same for a window whose parent belongs to the main window, in the work area of the
// main window's screen, keeping clear the given controls of the main window. Before the
// window is first mapped its outer size is its own size: it will get a frame like the main
// window's. The window's own place when it has no parent.
QPoint besideParentWindow(const QWidget* window, QSize outer, const QList<const QWidget*>& keepClear);
