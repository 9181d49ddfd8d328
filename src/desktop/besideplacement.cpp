// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "besideplacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

// The start of a span of `length` inside [low, high], as near `wanted` as it fits; low when it cannot.
int clampedStart(int wanted, int length, int low, int high)
{
    return std::max(low, std::min(wanted, high - length + 1));
}

QRect clampedInto(QRect r, const QRect& area)
{
    r.moveTo(clampedStart(r.left(), r.width(), area.left(), area.right()),
        clampedStart(r.top(), r.height(), area.top(), area.bottom()));
    return r;
}

long long coveredArea(const QRect& a, const QRect& b)
{
    const QRect both = a.intersected(b);
    return both.isEmpty() ? 0 : static_cast<long long>(both.width()) * both.height();
}

} // namespace

QPoint placeBeside(const QRect& mainFrame, const QRect& workArea, QSize outer, const QList<QRect>& keepClear)
{
    const int w = outer.width();
    const int h = outer.height();
    const bool fitsAcross = h <= workArea.height();
    const bool fitsDown = w <= workArea.width();
    if (fitsAcross && mainFrame.right() + w <= workArea.right())
        return clampedInto(QRect(QPoint(mainFrame.right() + 1, mainFrame.top()), outer), workArea).topLeft();
    if (fitsAcross && mainFrame.left() - w >= workArea.left())
        return clampedInto(QRect(QPoint(mainFrame.left() - w, mainFrame.top()), outer), workArea).topLeft();
    if (fitsDown && mainFrame.bottom() + h <= workArea.bottom())
        return clampedInto(QRect(QPoint(mainFrame.left(), mainFrame.bottom() + 1), outer), workArea).topLeft();

    // No side has room: the window goes where it hides least of what the main window shows.
    const int xs[] = {workArea.right() - w + 1, mainFrame.right() + 1, mainFrame.right() - w + 1, mainFrame.left(),
        mainFrame.left() - w, workArea.left()};
    const int ys[] = {workArea.top(), mainFrame.top() - h, mainFrame.top(), mainFrame.bottom() - h + 1,
        mainFrame.bottom() + 1, workArea.bottom() - h + 1};
    QRect best;
    std::pair<long long, long long> least {-1, -1};
    for (int y : ys) {
        for (int x : xs) {
            const QRect r = clampedInto(QRect(QPoint(x, y), outer), workArea);
            std::pair<long long, long long> cover {0, coveredArea(r, mainFrame)};
            for (const QRect& area : keepClear)
                cover.first += coveredArea(r, area);
            if (least.first < 0 || cover < least) {
                least = cover;
                best = r;
            }
        }
    }
    return best.topLeft();
}

QPoint besideParentWindow(const QWidget* window, QSize outer, const QList<const QWidget*>& keepClear)
{
    const QWidget* main = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (!main)
        return window->pos(); // no main window to open beside: the platform's place stays
    const QRect mainFrame = main->frameGeometry();
    // Before it is first mapped the window has no frame yet; it will get one like the main window's.
    if (outer == window->size())
        outer += mainFrame.size() - main->size();
    const QScreen* screen = QGuiApplication::screenAt(mainFrame.center());
    if (!screen)
        screen = main->screen();
    QList<QRect> areas;
    for (const QWidget* w : keepClear)
        areas << QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    return placeBeside(mainFrame, screen->availableGeometry(), outer, areas);
}
