// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "installedfamilies.h"

#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QWidget>

#include <algorithm>

namespace {

struct Installed {
    QString family;     // empty: leave the widget's font as it is
    bool whole = false; // writes Latin and Cyrillic, so the program's texts need no other font
};

// Asks again for the window's own font when it changes.
class FontChangeWatch : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FontChange && watched == parent())
            askForInstalledFamily(static_cast<QWidget*>(watched));
        return false;
    }
};

Installed installedFor(const QString& family)
{
    static QHash<QString, Installed> known;
    if (const auto it = known.constFind(family); it != known.cend())
        return *it;
    Installed installed;
    const QStringList families = QFontDatabase::families();
    // A family of bitmaps of a few sizes (MS Sans Serif on Windows), or one listed with no font
    // behind it (a name from Windows' table of substitutes), counts as missing.
    if (!families.contains(family, Qt::CaseInsensitive) || !QFontDatabase::isSmoothlyScalable(family)) {
        // Qt keeps substitutes in lower case; the database has the family's own spelling.
        for (const QString& substitute : QFont::substitutes(family)) {
            const auto found = std::find_if(families.cbegin(), families.cend(),
                [&](const QString& name) { return name.compare(substitute, Qt::CaseInsensitive) == 0; });
            if (found == families.cend() || !QFontDatabase::isSmoothlyScalable(*found))
                continue;
            const QList<QFontDatabase::WritingSystem> writes = QFontDatabase::writingSystems(*found);
            installed = {*found, writes.contains(QFontDatabase::Latin) && writes.contains(QFontDatabase::Cyrillic)};
            break;
        }
    }
    known.insert(family, installed);
    return installed;
}

} // namespace

void askForInstalledFamily(QWidget* widget)
{
    // Widgets that only inherit a font follow their parent's.
    if (!widget->testAttribute(Qt::WA_SetFont))
        return;
    QFont font = widget->font();
    const Installed installed = installedFor(font.family());
    if (installed.family.isEmpty())
        return;
    font.setFamilies({installed.family});
    if (installed.whole)
        font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoFontMerging));
    widget->setFont(font);
}

void askForInstalledFamilies(QWidget* window)
{
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* widget : std::as_const(widgets))
        askForInstalledFamily(widget);
}

void followInstalledFamily(QWidget* window) { window->installEventFilter(new FontChangeWatch(window)); }
