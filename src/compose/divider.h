// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A voltage divider: an upper and a lower arm of one or two parts each.

#include "decimal.h"
#include "parts.h"
#include "search.h"

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace compose {

struct DividerRequest {
    Decimal uIn, uOut;                  // volts; or a ratio given as uIn = 1, uOut = ratio
    std::optional<Decimal> total;       // the divider's total resistance, Ом (optional)
    std::optional<Decimal> currentAmps; // its current at uIn (optional; exclusive with total)
    int maxPerArm = 1;                  // 1 or 2
    int toleranceHundredths = 0;        // 0: the one the set implies
};

struct DividerAnswer {
    Answer upper, lower;              // each arm as a network (one or two parts)
    Quantity uOut, uOutWanted;        // volts: what it gives at uIn, and what was asked
    Quantity uOutLow, uOutHigh;       // worst case over the tolerance
    Quantity current;                 // amperes, at uIn
    std::vector<Quantity> powerUpper; // watts at uIn, each part of the arm in its order
    std::vector<Quantity> powerLower;
};

enum class DividerRefusal {
    None,
    VoltageZero,     // uIn or uOut is zero
    OutNotBelowIn,   // uOut >= uIn
    TotalAndCurrent, // both a total and a current given
    TotalZero,
    CurrentZero,
};

struct DividerResult {
    DividerRefusal refusal = DividerRefusal::None; // answers follow only without one
    std::vector<DividerAnswer> answers;            // the best first, up to ten, no two of the same ratio
    bool stopped = false;
};

// Ranking, exact: the smaller absolute deviation of the ratio, then (with a total or a current) the
// closer total, then fewer parts, fewer distinct values, the smaller largest part, then the upper
// and the lower arm as search() orders networks.
DividerResult divide(const PartSet& set, const DividerRequest& request, const std::atomic<bool>* stop = nullptr,
    const std::function<void(long long, long long)>& progress = {});

} // namespace compose
