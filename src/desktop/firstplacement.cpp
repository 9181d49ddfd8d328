// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "firstplacement.h"

#include "frameextents.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// A window manager tells its frame by a window property; Qt reads it when asked and sends no
// event of its own when it arrives, so the frame is looked for on the window's events and,
// for a few seconds after the window first shows, on a timer. Without a window manager
// there is no frame to wait for, and the watch ends with that time.
class FirstPlacement : public QObject {
public:
    static constexpr int PollMs = 50;
    static constexpr int PollTicks = 100;

    FirstPlacement(QWidget* window, std::function<QPoint(QSize)> where)
        : QObject(window)
        , window_(window)
        , where_(std::move(where))
    {
        window->installEventFilter(this);
        poll_.setInterval(PollMs);
        connect(&poll_, &QTimer::timeout, this, [this] {
            if (!lookForFrame() && ++ticks_ >= PollTicks)
                finish();
        });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != window_)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            // Sent before the window is mapped: the place is taken without a visible jump.
            if (QGuiApplication::platformName() == u"wayland") {
                finish(); // the compositor places windows, not the program
            } else if (!poll_.isActive()) {
                poll_.start();
                moving_ = true;
                window_->move(where_(window_->frameGeometry().size()));
                asked_ = window_->geometry().topLeft();
                moving_ = false;
                lookForFrame(); // a platform that knows the frame already may be done now
            }
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate:
            if (poll_.isActive() && !moving_)
                lookForFrame();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Done once the window stands, frame included, where it belongs, or once a move has been
    // asked for and the next look came: the window manager may keep a place of its own, and
    // from then on the window is the user's to move.
    bool lookForFrame()
    {
        // Until the window is mapped the window manager may still be taking it in, and a
        // move asked for then can be lost to its own placing.
        QWindow* handle = window_->windowHandle();
        if (!handle || !handle->isExposed())
            return false;
        const QRect client = window_->geometry();
        QMargins frame;
        if (const std::optional<QMargins> announced = announcedFrame(window_)) {
            frame = *announced;
        } else {
            const QRect outer = window_->frameGeometry();
            frame = QMargins(client.left() - outer.left(), client.top() - outer.top(), outer.right() - client.right(),
                outer.bottom() - client.bottom());
        }
        if (frame.isNull())
            return false;
        const QPoint target = where_(client.size().grownBy(frame)) + QPoint(frame.left(), frame.top());
        // Anywhere but where the window was asked to go, with or without its frame added, the
        // user has moved it already. The X server is asked where it stands: Qt hears of a drag
        // by the frame only after it, and a move made on its stale idea would undo the drag.
        const QPoint now = clientPlaceNow(window_).value_or(client.topLeft());
        const bool userMoved = now != asked_ && now != asked_ + QPoint(frame.left(), frame.top());
        if (now == target || moved_ || userMoved) {
            finish();
            return true;
        }
        moved_ = true;
        moving_ = true;              // the move sends a Move event of its own
        handle->setPosition(target); // the client area's place: Qt's own idea of the frame may be stale
        moving_ = false;
        return false;
    }

    void finish()
    {
        poll_.stop();
        window_->removeEventFilter(this);
        deleteLater();
    }

    QWidget* window_;
    std::function<QPoint(QSize)> where_;
    QTimer poll_;
    int ticks_ = 0;
    bool moving_ = false;
    bool moved_ = false;
    QPoint asked_; // the client area's place asked for before the window was mapped
};

} // namespace

void placeOnFirstShowing(QWidget* window, std::function<QPoint(QSize)> where)
{
    new FirstPlacement(window, std::move(where));
}

QPoint centredOverParentWindow(const QWidget* window, QSize outer)
{
    const QWidget* main = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (!main)
        return window->pos(); // no main window to centre over: the platform's place stays
    const QRect mainFrame = main->frameGeometry();
    // Before it is first mapped the window has no frame yet; it will get one like the main window's.
    if (outer == window->size())
        outer += mainFrame.size() - main->size();
    return {std::max(0, mainFrame.left() + (mainFrame.width() - outer.width()) / 2),
        std::max(0, mainFrame.top() + (mainFrame.height() - outer.height()) / 2)};
}
