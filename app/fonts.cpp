/*
 * Registers replacement families for three font names, to be tried in list order where the named
 * family is not installed.
 */
#include "fonts.h"

#include <QFont>
#include <QStringList>

void installFontSubstitutes()
{
    const QStringList sans = {u"Liberation Sans"_qs, u"Arial"_qs, u"DejaVu Sans"_qs};
    const QStringList serif = {u"Liberation Serif"_qs, u"DejaVu Serif"_qs};
    QFont::insertSubstitutions(u"MS Sans Serif"_qs, sans);
    QFont::insertSubstitutions(u"Times New Roman"_qs, serif);
    QFont::insertSubstitutions(u"Times New Roman CYR"_qs, serif);
}
