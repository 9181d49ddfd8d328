// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "accesskeys.h"

#include <QAction>
#include <QMenu>
#include <QSet>

namespace {

// The letter after a single "&", or none ("&&" is a literal ampersand).
QChar accessKeyOf(const QString& text)
{
    for (qsizetype i = text.indexOf(u'&'); i >= 0 && i + 1 < text.size(); i = text.indexOf(u'&', i + 2)) {
        if (text.at(i + 1) != u'&')
            return text.at(i + 1).toLower();
    }
    return {};
}

} // namespace

void assignAccessKeys(const QList<QAction*>& level)
{
    // Captions marked in advance keep their letters; the rest take theirs in menu order.
    QSet<QChar> taken;
    for (const QAction* action : level) {
        if (const QChar key = accessKeyOf(action->text()); !key.isNull())
            taken.insert(key);
    }
    for (QAction* action : level) {
        QString text = action->text();
        if (action->isSeparator() || !accessKeyOf(text).isNull())
            continue;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar letter = text.at(i).toLower();
            if (text.at(i).isLetter() && !taken.contains(letter)) {
                taken.insert(letter);
                text.insert(i, u'&');
                action->setText(text);
                break;
            }
        }
    }
}

void assignAccessKeysBelow(QWidget* menuOrBar)
{
    const QList<QAction*> level = menuOrBar->actions();
    assignAccessKeys(level);
    for (QAction* action : level) {
        if (QMenu* sub = action->menu())
            assignAccessKeysBelow(sub);
    }
}
