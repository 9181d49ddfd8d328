// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"

#include <QFont>
#include <QStringList>

using namespace Qt::StringLiterals;

void installFontSubstitutes()
{
#ifdef Q_OS_WIN
    // Windows has the window's fonts; the bitmap font MS Sans Serif, which does not scale, is
    // drawn in the system's own substitute for it.
    QFont::insertSubstitution(u"MS Sans Serif"_s, u"Microsoft Sans Serif"_s);
#else
    const QStringList sans = {u"Liberation Sans"_s, u"Arial"_s, u"DejaVu Sans"_s};
    const QStringList serif = {u"Liberation Serif"_s, u"DejaVu Serif"_s};
    QFont::insertSubstitutions(u"MS Sans Serif"_s, sans);
    QFont::insertSubstitutions(u"Times New Roman"_s, serif);
    QFont::insertSubstitutions(u"Times New Roman CYR"_s, serif);
#endif
}
