// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "menubarkeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QShortcut>

namespace {

// Watches the bar's window for Alt pressed and released with nothing between.
class LoneAltWatch : public QObject {
public:
    LoneAltWatch(QMenuBar* bar)
        : QObject(bar)
        , bar_(bar)
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (!widget || widget->window() != bar_->window())
                break;
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool alt = key->key() == Qt::Key_Alt;
            if (event->type() == QEvent::KeyPress) {
                armed_ = alt && !key->isAutoRepeat();
            } else if (alt && armed_) {
                armed_ = false;
                enterMenuBar(bar_);
            }
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::FocusOut:
            armed_ = false;
            break;
        default:
            break;
        }
        return false;
    }

    // The first menu opens with the keyboard in it; Left and Right go along the bar.
    static void enterMenuBar(QMenuBar* bar)
    {
        bar->setFocus(Qt::MenuBarFocusReason);
        bar->setActiveAction(bar->actions().value(0));
    }

private:
    QMenuBar* bar_;
    bool armed_ = false;
};

} // namespace

void leadKeyboardIntoMenuBar(QMenuBar* bar)
{
    new LoneAltWatch(bar);
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), bar->window());
    QObject::connect(f10, &QShortcut::activated, bar, [bar] { LoneAltWatch::enterMenuBar(bar); });
}
