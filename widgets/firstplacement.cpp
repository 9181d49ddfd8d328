#include "firstplacement.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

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
            if (!poll_.isActive()) {
                poll_.start();
                moving_ = true;
                window_->move(where_(window_->frameGeometry().size()));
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
    // Done once the window stands, frame included, where it belongs. A move asked for while
    // the window manager is still taking the window in may be lost, so the place is checked
    // again on the next look rather than taken for granted.
    bool lookForFrame()
    {
        const QSize outer = window_->frameGeometry().size();
        if (outer == window_->size())
            return false;
        const QPoint target = where_(outer);
        if (window_->pos() == target) {
            finish();
            return true;
        }
        if (!moving_) {
            moving_ = true; // the move sends a Move event of its own
            window_->move(target);
            moving_ = false;
        }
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
};

} // namespace

void placeOnFirstShowing(QWidget* window, std::function<QPoint(QSize)> where)
{
    new FirstPlacement(window, std::move(where));
}
