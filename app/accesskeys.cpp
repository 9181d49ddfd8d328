/*
 * Gives unmarked menu captions an access key, one menu level at a time. Letters already marked on
 * a level are collected before new ones are handed out, and each submenu starts afresh, so a
 * letter may recur in another menu.
 */
#include "accesskeys.h"

#include <QAction>
#include <QMenu>
#include <QSet>

void assignAccessKeys(const QList<QAction*>& level)
{
    QSet<QChar> taken;
    QList<QAction*> bare;
    for (QAction* action : level) {
        if (action->isSeparator())
            continue;
        const QString text = action->text();
        const qsizetype marked = text.indexOf(u'&');
        // A doubled ampersand is a literal one and a trailing one marks nothing, so neither counts
        // as a key.
        if (marked >= 0 && marked + 1 < text.size() && text.at(marked + 1) != u'&')
            taken.insert(text.at(marked + 1).toLower());
        else
            bare << action;
    }
    // Captions marked in advance keep their letters; the rest take theirs in menu order.
    for (QAction* action : level) {
        if (!bare.contains(action))
            continue;
        QString text = action->text();
        // With "a" taken, "Save" becomes "Sa&ve" only if "s" is taken too; with no letter free the
        // caption stays unmarked.
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar letter = text.at(i).toLower();
            if (!text.at(i).isLetter() || taken.contains(letter))
                continue;
            taken.insert(letter);
            text.insert(i, u'&');
            action->setText(text);
            break;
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
