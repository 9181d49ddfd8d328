// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The tables a set builds once: its values in doubles and every two-part network, in series and
// in parallel, sorted by value. Inside the library only.

#include "exact.h"
#include "shapes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace compose {

// Every network's value in doubles is within this fraction of its exact value: a decimal read into
// a double is off by at most half a unit in the last place (u = 2^-53), a join in series adds one
// rounding to the larger error of its two sides, a join in parallel (x·y / (x + y)) three, and the
// deepest network nests three joins over its parts: at most 10 u, under 1.2e-15. A divider's ratio
// (two such arms of two parts, a sum and a quotient) stays within it as well.
constexpr double valueError = 1.2e-15;
// Doubles further apart than this fraction of themselves are of values that differ exactly.
constexpr double apartExactly = 4 * valueError;
// Added to a bound on the deviation (as a fraction of the target plus that bound) when candidates
// are kept: both deviations compared are off by at most 2 valueError of it, so this holds every
// network that may equal or beat the bound exactly, with a margin of four.
constexpr double keepSlack = 16 * valueError;

// The end of the run that starts at `from` in a vector sorted by the doubles `value` reads: each
// member of a run lies within apartExactly of the one before, so values that may be equal exactly
// share a run.
template <class T, class Value>
std::size_t nearRunEnd(const std::vector<T>& sorted, std::size_t from, Value value)
{
    std::size_t end = from + 1;
    while (end < sorted.size() && value(sorted[end]) - value(sorted[end - 1]) <= apartExactly * value(sorted[end]))
        ++end;
    return end;
}

struct PairEntry {
    double value;
    std::uint16_t a, b; // indexes into the set's values, a <= b
};

// The two joins in doubles: the one place the search, the tables and the divider make them.
inline double sumOf(double x, double y) { return x + y; }
inline double reciprocalSumOf(double x, double y) { return x * y / (x + y); }
inline double joined(Join j, double x, double y) { return j == Join::Sum ? sumOf(x, y) : reciprocalSumOf(x, y); }

// A decimal as the nearest double.
double toDouble(const valuecode::Decimal& d);

struct PartTables {
    std::vector<double> single;            // the set's values, ascending
    std::vector<PairEntry> sums;           // a + b, ascending by value
    std::vector<PairEntry> reciprocalSums; // 1 / (1/a + 1/b), ascending by value
    const std::vector<PairEntry>& pairsBy(Join j) const { return j == Join::Sum ? sums : reciprocalSums; }
    int scale = 0;                   // every value is a whole count of 10^scale
    std::vector<exact::Big> counts;  // the values as counts of 10^scale
    // The same counts in machine words when every one is below 2^45 (narrowvalue.h), else empty.
    std::vector<std::uint64_t> narrowCounts;
};

} // namespace compose
