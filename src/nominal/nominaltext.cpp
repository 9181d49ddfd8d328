// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "nominaltext.h"

#include "colorcode.h"
#include "colors.h"
#include "cp1251.h"
#include "resistance.h"

#include <cstdint>

namespace {

constexpr auto WrongBandCount = cp1251::literal(u8"Неверное число полос");
constexpr auto ChooseColor = cp1251::literal(u8"Выберите цвет полосы ");
constexpr auto WrongColor = cp1251::literal(u8"Неверный цвет полосы ");

enum class Role { Digit, Multiplier, Tolerance, TemperatureCoefficient };

// 4, 5 or 6 when exactly one flag is 1 and the others 0; 0 for any other bytes.
int bandCount(unsigned char bands4, unsigned char bands5, unsigned char bands6)
{
    if (bands4 == 1 && bands5 == 0 && bands6 == 0)
        return 4;
    if (bands4 == 0 && bands5 == 1 && bands6 == 0)
        return 5;
    if (bands4 == 0 && bands5 == 0 && bands6 == 1)
        return 6;
    return 0;
}

Role roleOf(int band, int digitCount)
{
    if (band < digitCount)
        return Role::Digit;
    if (band == digitCount)
        return Role::Multiplier;
    if (band == digitCount + 1)
        return Role::Tolerance;
    return Role::TemperatureCoefficient;
}

bool hasMeaning(const ColorCode& code, Role role)
{
    switch (role) {
    case Role::Digit:
        return code.digit >= 0;
    case Role::Multiplier:
        return true;
    case Role::Tolerance:
        return !code.tolerance.empty();
    case Role::TemperatureCoefficient:
        return code.temperatureCoefficient > 0;
    }
    return false;
}

TextBuffer bandProblem(const cp1251::Literal& text, int band)
{
    TextBuffer out;
    out.append(text.view());
    out.appendNumber(static_cast<std::uint64_t>(band));
    return out;
}

} // namespace

TextBuffer nominalText(
    const std::array<BandBytes, 6>& bands, unsigned char bands4, unsigned char bands5, unsigned char bands6)
{
    const int count = bandCount(bands4, bands5, bands6);
    if (count == 0) {
        TextBuffer out;
        out.append(WrongBandCount.view());
        return out;
    }
    const int digitCount = count == 4 ? 2 : 3;

    std::array<const ColorCode*, 6> codes {};
    for (int band = 0; band < count; ++band) {
        const BandBytes& name = bands[static_cast<std::size_t>(band)];
        if (name.length == 0)
            return bandProblem(ChooseColor, band + 1);
        const int slot = colorSlot(name.bytes, name.length);
        if (slot == 0 || !hasMeaning(colorCode(slot), roleOf(band, digitCount)))
            return bandProblem(WrongColor, band + 1);
        codes[static_cast<std::size_t>(band)] = &colorCode(slot);
    }

    std::uint64_t significand = 0;
    for (int band = 0; band < digitCount; ++band)
        significand = significand * 10 + static_cast<std::uint64_t>(codes[static_cast<std::size_t>(band)]->digit);
    std::uint64_t hundredths = significand;
    for (int power = 0; power < codes[static_cast<std::size_t>(digitCount)]->multiplierPower; ++power)
        hundredths *= 10;

    TextBuffer out;
    appendResistance(out, hundredths);
    out.append(' ');
    out.append(codes[static_cast<std::size_t>(digitCount) + 1]->tolerance);
    out.append('%');
    out.append(' ');
    if (count == 6) {
        out.appendNumber(static_cast<std::uint64_t>(codes[5]->temperatureCoefficient));
        out.append(" ppm/K");
    }
    return out;
}
