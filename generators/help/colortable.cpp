// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "colortable.h"

#include "colorcode.h"
#include "colors.h"
#include "cp1251text.h"

namespace helpdoc {

namespace {

QString orDash(bool meaningful, const QString& text) { return meaningful ? text : QStringLiteral("–"); }

// A power of ten of ohms as a reader expects it: a decimal comma below one, groups of three
// digits with non-breaking blanks up to 100 000, and a superscript power from a million on.
QString ohms(int power)
{
    if (power < 0)
        return QStringLiteral("0,") + QString(-power - 1, u'0') + u'1';
    if (power >= 6)
        return QStringLiteral("10^{%1}").arg(power);
    QString digits = u'1' + QString(power, u'0');
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u'~');
    return digits;
}

} // namespace

QList<QStringList> colorValueRows()
{
    QList<QStringList> rows;
    for (const ColorCode& code : ColorCodes) {
        // The codes count the multiplier in hundredths of an ohm.
        rows.append({toQString(colorOfSlot(code.slot)), orDash(code.digit >= 0, QString::number(code.digit)),
            ohms(code.multiplierPower - 2), orDash(!code.tolerance.empty(), QString::fromLatin1(code.tolerance)),
            orDash(code.temperatureCoefficient != 0, QString::number(code.temperatureCoefficient))});
    }
    return rows;
}

} // namespace helpdoc
