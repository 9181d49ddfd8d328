// SPDX-FileCopyrightText: 2026 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "text.h"

#include <array>

namespace markings {

using valuecode::Decimal;

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

bool isBlank(char32_t c)
{
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == 0xA0 || c == 0x2007 || c == 0x2009
        || c == 0x202F;
}

Decimal shifted(Decimal value, int power)
{
    if (!value.isZero())
        value.exponent += power;
    return value;
}

Decimal fromDigits(std::u32string_view whole, std::u32string_view fraction, int power)
{
    std::string digits;
    for (char32_t c : whole)
        digits += static_cast<char>(c);
    for (char32_t c : fraction)
        digits += static_cast<char>(c);
    return valuecode::makeDecimal(digits, power - static_cast<int>(fraction.size()));
}

int comparePower(const Decimal& value, int power)
{
    return valuecode::compare(value, valuecode::makeDecimal("1", power));
}

} // namespace markings
