// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "quantity.h"

#include <algorithm>

using namespace Qt::StringLiterals;

std::optional<valuecode::Decimal> readQuantity(const QString& typed, bool amperes)
{
    QString text = typed;
    text.remove(u' ');
    const QString units = amperes ? u"АаAa"_s : u"ВвVv"_s;
    if (!text.isEmpty() && units.contains(text.back()))
        text.chop(1);
    int shift = 0;
    if (text.endsWith(u"мк"_s)) {
        shift = -6;
        text.chop(2);
    } else if (text.endsWith(u'u') || text.endsWith(u'µ') || text.endsWith(u'μ')) {
        shift = -6;
        text.chop(1);
    } else if (text.endsWith(u'м') || text.endsWith(u'm')) {
        shift = -3;
        text.chop(1);
    }
    // The number itself: digits with a comma or a point (parseValue's multiplier letters stand
    // for kilo, mega and giga, which no divider needs, and are refused here).
    if (text.isEmpty()
        || !std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit() || c == u',' || c == u'.'; }))
        return std::nullopt;
    const valuecode::Parsed parsed = valuecode::parseValue(text.toStdString());
    if (parsed.status != valuecode::ParseStatus::Ok)
        return std::nullopt;
    if (parsed.value.isZero())
        return parsed.value;
    return valuecode::makeDecimal(parsed.value.digits, parsed.value.exponent + shift);
}
