// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Networks of one to four parts joined in series and in parallel, nearest to a target value.

#include "decimal.h"
#include "exact.h"
#include "parts.h"
#include "shapes.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace compose {

// The formula of a network of a shape: `partText(i)` for the part in place i (0..3 as a, b, c, d),
// `joinText(join)` between the sides of a join (" + "). A chain of one join is written without
// brackets, and in every join the single parts come first, then the bracketed groups:
// "330 Ом + (1 кОм ∥ (4,7 кОм + 4,7 кОм))".
std::string formulaOf(
    Shape shape, const std::function<std::string(int)>& partText, const std::function<std::string(Join)>& joinText);

// A quantity exactly: value × 10^scale of its unit (ohms for a resistor's value; volts, amperes,
// watts on a divider). Written for the user only where it is shown.
struct Quantity {
    exact::Ratio value;
    int scale = 0;
};

struct Answer {
    PartKind kind = PartKind::Resistor;
    Shape shape = Shape::One;
    // In the order the shape names them (a, b, c, d); parts that can change places without changing
    // the network ascend (a+b+c+d; a+(b∥c): b <= c), and in (a+b)∥(c+d) and (a∥b)+(c∥d) the pair
    // (a, b) does not come after (c, d).
    std::vector<Decimal> parts;
    Quantity value;
    Quantity target;           // what it was asked to make, for its deviation
    Quantity low, high;        // the worst case over the tolerance
    double deviationRatio = 0; // signed, for display only (never used for ranking)
};

struct Request {
    Decimal target;
    int maxParts = 3;            // 1..4
    int toleranceHundredths = 0; // 0: the one the set implies (own parts: 500 unless chosen)
};

enum class Refusal {
    None,
    Zero,       // the target is zero
    BelowReach, // below the least the set makes: `reach`, its smallest part `count` times joined
    AboveReach, // above the most: its largest part `count` times
};

struct Result {
    Refusal refusal = Refusal::None;  // answers follow only without one
    Quantity reach;                   // BelowReach, AboveReach: the nearest value the set makes
    Decimal reachPart;                // made of this part
    int reachCount = 0;               // this many times, joined by
    Join reachJoin = Join::Sum;       // this join
    std::vector<Answer> bestPerCount; // index k: best answer of k+1 parts, up to maxParts
    std::vector<Answer> bestTen;      // best ten overall, no two of the same value
    bool stopped = false;             // the stop flag was raised; nothing else is meaningful
};

// Runs on any thread. `stop` is polled often (at least every few ms); progress(done, total) may be
// called from the searching thread (throttled, about each 1 % step).
// Ranking, exact: the smaller absolute deviation from the target, then fewer parts, then fewer
// distinct values, then the smaller largest part, then the shape in the order of Shape, then the
// parts (a, b, c, d) compared one by one, smaller first.
Result search(const PartSet& set, const Request& request, const std::atomic<bool>* stop = nullptr,
    const std::function<void(long long done, long long total)>& progress = {});

} // namespace compose
