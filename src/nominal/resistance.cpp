// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "resistance.h"

#include "cp1251.h"

#include <array>

namespace {

struct Unit {
    std::uint64_t hundredths;
    cp1251::Literal name;
};

constexpr std::array<Unit, 4> Units = {{
    {100'000'000'000, cp1251::literal(u8"ГОм")},
    {100'000'000, cp1251::literal(u8"МОм")},
    {100'000, cp1251::literal(u8"кОм")},
    {100, cp1251::literal(u8"Ом")},
}};

const Unit& unitFor(std::uint64_t hundredths)
{
    for (const Unit& unit : Units) {
        if (hundredths >= unit.hundredths)
            return unit;
    }
    return Units.back();
}

} // namespace

void appendResistance(TextBuffer& out, std::uint64_t hundredths)
{
    const Unit& unit = unitFor(hundredths);
    out.appendNumber(hundredths / unit.hundredths);
    std::uint64_t fraction = hundredths % unit.hundredths;
    if (fraction != 0) {
        out.append(',');
        for (std::uint64_t place = unit.hundredths / 10; fraction != 0; place /= 10) {
            out.append(static_cast<char>('0' + fraction / place));
            fraction %= place;
        }
    }
    out.append(' ');
    out.append(unit.name.view());
}
