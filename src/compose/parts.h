// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The set of parts a search draws from, with its tables of one- and two-part networks built once.

#include "decimal.h"
#include "shapes.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace compose {
using valuecode::Decimal;

enum class SeriesName { E3, E6, E12, E24, E48, E96, E192 };
// E3/E6 2000, E12 1000, E24 500, E48 200, E96 100, E192 50.
int impliedToleranceHundredths(SeriesName s);
std::string seriesNameText(SeriesName s); // "E24"

// The tolerance of the user's own parts unless one is chosen.
constexpr int ownToleranceHundredths = 500;
// The most values an own list may hold: its two-part tables hold every pair of values twice (in
// series and in parallel) at 16 bytes each; 2 500 values make 6,3 million entries, about 100 MB.
constexpr int maxOwnParts = 2500;

struct PartTables; // the sorted tables (tables.h, inside the library)

// Immutable once built; shared (std::shared_ptr<const PartSet>) with a search thread.
class PartSet {
public:
    PartSet(std::vector<Decimal> values, int toleranceHundredths, PartKind kind = PartKind::Resistor);
    ~PartSet();
    PartSet(const PartSet&) = delete;
    PartSet& operator=(const PartSet&) = delete;

    const std::vector<Decimal>& values() const { return values_; } // ascending, unique, non-zero
    int toleranceHundredths() const { return tolerance_; }         // the one the set implies
    PartKind kind() const { return kind_; }                        // values in its unit (ohms, farads, henries)
    std::size_t pairCount() const;                                 // two-part networks tabled
    std::size_t tableBytes() const;                                // memory the tables hold
    const PartTables& tables() const { return *tables_; }

private:
    std::vector<Decimal> values_;
    int tolerance_;
    PartKind kind_;
    std::unique_ptr<PartTables> tables_;
};

// The range a series may be asked for, both included, in the kind's unit: 0,01 Ом .. 1 ГОм,
// 0,1 пФ .. 1 Ф, 0,1 нГн .. 10 Гн (partkind.cpp says why).
Decimal seriesLowest(PartKind kind = PartKind::Resistor);
Decimal seriesHighest(PartKind kind = PartKind::Resistor);

enum class SetRefusal {
    None,
    BoundsOutside, // a bound outside seriesLowest() .. seriesHighest()
    LowAboveHigh,
    NoneBetween, // the series has no value between the bounds
    EmptyList,
    TooMany, // an own list longer than maxOwnParts
};

struct SetResult {
    std::shared_ptr<const PartSet> set;
    SetRefusal refusal = SetRefusal::None; // set is empty exactly when there is one
    SeriesName series = SeriesName::E24;   // NoneBetween: the series
    std::size_t listed = 0;                // TooMany: the values in the list
    PartKind kind = PartKind::Resistor;    // the kind asked for (BoundsOutside: whose bounds)
};

// The series' values from low to high, both included, within seriesLowest(kind) ..
// seriesHighest(kind), low <= high.
SetResult seriesSet(SeriesName s, const Decimal& low, const Decimal& high, PartKind kind = PartKind::Resistor);
// The user's own values (as readPartList gives them: ascending, unique); refuses an empty list
// and one longer than maxOwnParts.
SetResult ownSet(const std::vector<Decimal>& values, PartKind kind = PartKind::Resistor);

} // namespace compose
