// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What each band colour stands for in each band role, after IEC 60062:2016. The library's own
// table: the vocabulary (colors.h) names the colours and fixes their order, this header says
// what they mean. Header-only, so that the help document's generator prints the same table.

#include "colors.h"

#include <array>
#include <cstddef>
#include <string_view>

struct ColorCode {
    int slot;                   // the colour's band slot in the vocabulary
    int digit;                  // -1: the colour stands for no digit
    int multiplierPower;        // the multiplier as a power of ten of hundredths of an ohm
    std::string_view tolerance; // percent with a decimal comma; empty: not a tolerance colour
    int temperatureCoefficient; // ppm/K; 0: not a temperature-coefficient colour
};

// Hundredths of an ohm keep the silver (0,01) and gold (0,1) multipliers whole.
// Temperature coefficients follow IEC 60062 except white, to which the code gives none: the
// band-6 list offers white, and white = 1 ppm/K (grey's value) is this program's own choice,
// so that no colour the list offers can only answer "Неверный цвет полосы 6".
inline constexpr std::array<ColorCode, AllColors.size()> ColorCodes = {{
    {slot::Silver, -1, 0, "10", 0},
    {slot::Gold, -1, 1, "5", 0},
    {slot::Black, 0, 2, "", 250},
    {slot::Brown, 1, 3, "1", 100},
    {slot::Red, 2, 4, "2", 50},
    {slot::Orange, 3, 5, "0,05", 15},
    {slot::Yellow, 4, 6, "0,02", 25},
    {slot::Green, 5, 7, "0,5", 20},
    {slot::Blue, 6, 8, "0,25", 10},
    {slot::Violet, 7, 9, "0,1", 5},
    {slot::Grey, 8, 10, "0,01", 1},
    {slot::White, 9, 11, "", 1},
}};

static_assert(
    oneRowPerColor(ColorCodes, &ColorCode::slot), "one code for each colour of the vocabulary, in its master order");

// The code of the colour in band slot 1..12.
constexpr const ColorCode& colorCode(int slot) { return ColorCodes[static_cast<std::size_t>(slot - 1)]; }
