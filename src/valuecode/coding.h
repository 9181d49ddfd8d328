// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// From a value to band colours: the tolerances and coefficients the main window's lists offer,
// and the coding of a value with a tolerance, an optional coefficient and a band count.

#include "colors.h"
#include "decimal.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace valuecode {

// A tolerance that the tolerance band's list offers, from the widest (10 %) to the tightest.
struct ToleranceChoice {
    int hundredths;        // of a percent: 10 % is 1000, 0,01 % is 1
    std::string_view text; // as the nominal library writes it, without the percent sign: "0,25"
    int slot;              // the colour of the tolerance band
};

// A temperature coefficient that the band-6 list offers, from the largest to the smallest.
struct CoefficientChoice {
    int ppm;
    int slot;
};

std::span<const ToleranceChoice> tolerances();
std::span<const CoefficientChoice> coefficients();
const ToleranceChoice* toleranceOf(int hundredths); // nullptr when no list offers it
const CoefficientChoice* coefficientOf(int ppm);    // nullptr when the band-6 list has none

enum class Refusal {
    None,
    Empty,
    NotANumber,
    Zero,
    TooManyFigures, // nearestBelow and nearestAbove hold the closest codable values
    BelowRange,
    AboveRange,
    CoefficientNeedsSix, // a coefficient is chosen but four or five bands are forced
    UnknownTolerance,
    UnknownCoefficient,
};

struct Coding {
    Refusal refusal = Refusal::None;
    std::optional<BandCount> bands; // the count coded, or the count that refused where one did
    BandSlots bandSlots {};         // the colours of bands 1..bands, 0 beyond
    Decimal nearestBelow, nearestAbove;

    bool ok() const { return refusal == Refusal::None; }
};

// coefficientPpm 0: no coefficient. bands: the count asked for; without one, the coding takes six bands when a
// coefficient is chosen; four for at most two significant figures at 10, 5 or 2 %; five otherwise; when the preferred
// count cannot carry the value, the other of four and five that can.
Coding codeValue(const Decimal& value, int toleranceHundredths, int coefficientPpm, std::optional<BandCount> bands);
// The same for a typed text (UTF-8), refusing an empty or unreadable one.
Coding codeTyped(std::string_view typed, int toleranceHundredths, int coefficientPpm, std::optional<BandCount> bands);

// One plain Russian line (UTF-8) saying why a value cannot be coded; empty for a coding.
std::string explain(const Coding& coding);

// The UTF-8 name of a band slot, as the colour lists spell it ("Чёрный").
std::string_view colorNameUtf8(int slot);

} // namespace valuecode
