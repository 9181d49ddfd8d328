// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyposition.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

#include <string_view>

int latinLetterAt(const QKeyEvent& event)
{
    const QString platform = QGuiApplication::platformName();
    if (platform == u"xcb" || platform.startsWith(u"wayland")) {
        // Linux key codes (X key codes less 8) name places on the keyboard, not letters.
        struct Row {
            quint32 first;
            std::string_view letters;
        };
        static constexpr Row rows[] = {{16, "qwertyuiop"}, {30, "asdfghjkl"}, {44, "zxcvbnm"}};
        const quint32 code = event.nativeScanCode() - 8;
        for (const Row& row : rows) {
            if (code >= row.first && code < row.first + row.letters.size())
                return Qt::Key_A + (row.letters[code - row.first] - 'a');
        }
        return 0;
    }
    if (platform == u"windows") {
        // Windows' virtual key of a letter key is its Latin capital in every layout.
        const quint32 key = event.nativeVirtualKey();
        return key >= 'A' && key <= 'Z' ? Qt::Key_A + int(key - 'A') : 0;
    }
    return 0;
}

bool KeyPositionShortcuts::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!widget || !(key->modifiers() & Qt::ControlModifier) || (key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z))
        return false;
    const int latin = latinLetterAt(*key);
    if (latin == 0)
        return false;

    const QKeySequence sequence(QKeyCombination(key->modifiers(), Qt::Key(latin)));
    for (QAction* action : widget->window()->findChildren<QAction*>()) {
        if (action->isEnabled() && action->shortcuts().contains(sequence)) {
            action->trigger();
            return true;
        }
    }
    QKeyEvent asLatin(QEvent::KeyPress, latin, key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
        key->nativeModifiers(), key->text(), key->isAutoRepeat(), key->count());
    QCoreApplication::sendEvent(widget, &asLatin);
    return true;
}
