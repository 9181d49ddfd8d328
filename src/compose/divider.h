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
    std::optional<Decimal> total;       // the divider's total resistance, Ом (defaultDividerTotal() if neither)
    std::optional<Decimal> currentAmps; // its current at uIn (exclusive with total)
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
    BelowReach, // uOut below what the set makes: `reach`, the smallest parts below and the largest above
    AboveReach, // above it: the largest parts below and the smallest above
};

// The total the divider is chosen for when neither a total nor a current is asked: 10 кОм.
Decimal defaultDividerTotal();

struct DividerResult {
    DividerRefusal refusal = DividerRefusal::None; // answers follow only without one
    Quantity reach;                                // BelowReach, AboveReach: the nearest uOut, volts
    std::vector<DividerAnswer> answers;            // the best first, up to ten, no two of the same ratio
    bool stopped = false;
};

// Ranking, exact: ratios whose deviation from the one asked falls into the same band of a tenth of
// the parts' tolerance rank as equal, the nearer band first; within a band the total nearest the
// one wanted, then the nearer ratio, then fewer parts, fewer distinct values, the smaller largest
// part, then the upper and the lower arm as search() orders networks. Every part of an arm counts
// (search()) on its arm's value.
DividerResult divide(const PartSet& set, const DividerRequest& request, const std::atomic<bool>* stop = nullptr,
    const std::function<void(long long, long long)>& progress = {});

} // namespace compose
