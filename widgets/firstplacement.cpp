#include "firstplacement.h"

#include <QEvent>
#include <QWidget>

namespace {

class FirstPlacement : public QObject {
public:
    FirstPlacement(QWidget* window, std::function<QPoint(QSize)> where)
        : QObject(window)
        , window_(window)
        , where_(std::move(where))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != window_)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            // Sent before the window is mapped: the place is taken without a visible jump.
            if (!shown_) {
                shown_ = true;
                window_->move(where_(window_->frameGeometry().size()));
            }
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate:
            if (shown_ && window_->frameGeometry().size() != window_->size())
                correctForFrame();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void correctForFrame()
    {
        const QPoint target = where_(window_->frameGeometry().size());
        window_->removeEventFilter(this);
        if (window_->pos() != target)
            window_->move(target);
        deleteLater();
    }

    QWidget* window_;
    std::function<QPoint(QSize)> where_;
    bool shown_ = false;
};

} // namespace

void placeOnFirstShowing(QWidget* window, std::function<QPoint(QSize)> where)
{
    new FirstPlacement(window, std::move(where));
}
