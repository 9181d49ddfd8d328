// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The check of a reading: its standard series, the limits its tolerance allows, and the
// bands read from the other end.

#include "colors.h"
#include "decimal.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace valuecode {

enum class Series { E6, E12, E24, E48, E96, E192 };

std::string_view seriesName(Series s);
// The values of a decade as three figures, 100 to 999, ascending.
std::span<const int> seriesValues(Series s);
bool inSeries(const Decimal& value, Series s);
// Every series the value belongs to, smallest first.
std::vector<Series> seriesOf(const Decimal& value);
// The series made at a tolerance: 10 % E12; 5 % E24; 2 % E48 or E24; 1 % E96 or E24;
// tighter E192 or E24.
std::vector<Series> seriesForTolerance(int toleranceHundredths);

struct SeriesCheck {
    std::vector<Series> memberOf; // every series the value belongs to
    std::vector<Series> expected; // the series of its tolerance
    bool standard = false;        // a member of one of the expected series
    Decimal below, above;         // when not standard: the nearest values of the expected series
};
SeriesCheck checkSeries(const Decimal& value, int toleranceHundredths);
std::string seriesLine(const SeriesCheck& check); // "E6, E12, E24" or "нестандартный номинал; …"

// The lowest and highest values a tolerance allows, exactly.
std::pair<Decimal, Decimal> limits(const Decimal& value, int toleranceHundredths);
// "4,465 … 4,935 кОм": both in the unit of the value.
std::string limitsLine(const Decimal& value, int toleranceHundredths);

// A text of the nominal library read back: its value part parsed as if typed, its tolerance
// and coefficient. Nothing for a text that is not a value (an empty band, a wrong colour).
struct NominalReading {
    Decimal value;
    int toleranceHundredths = 0;
    int coefficientPpm = 0; // 0 for four and five bands
};
std::optional<NominalReading> readNominalText(std::string_view utf8);

// What the colours of a reading stand for, exactly as the nominal library reads them: nothing
// when a band in use holds no colour or one that its box does not offer.
std::optional<NominalReading> readBands(BandCount count, const BandSlots& bands);

// The bands read from the other end. Valid when every colour, in its new place, is one that
// the list of that box offers in that mode; otherwise why that end cannot be band 1.
struct OtherEnd {
    bool valid = false;
    BandSlots bandSlots {}; // the bands reversed, when valid
    std::string why;        // UTF-8, when not valid
};
// bandSlots: the colours of bands 1..count, every one chosen.
OtherEnd readOtherEnd(BandCount count, const BandSlots& bandSlots);

} // namespace valuecode
