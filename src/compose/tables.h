// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The tables a set builds once: its values in doubles and every two-part network, in series and
// in parallel, sorted by value. Inside the library only.

#include "exact.h"
#include "parts.h"

#include <cstdint>
#include <vector>

namespace compose {

struct PairEntry {
    double value;
    std::uint16_t a, b; // indexes into the set's values, a <= b
};

struct PartTables {
    std::vector<double> single;      // the set's values, ascending
    std::vector<PairEntry> series;   // a + b, ascending by value
    std::vector<PairEntry> parallel; // a ∥ b, ascending by value
    int scale = 0;                   // every value is a whole count of 10^scale
    std::vector<exact::Big> counts;  // the values as counts of 10^scale
};

} // namespace compose
