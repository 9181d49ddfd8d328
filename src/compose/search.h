// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Networks of one to four parts joined in series and in parallel, nearest to a target value.

#include "decimal.h"
#include "parts.h"
#include "shapes.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace compose {

struct Answer {
    Shape shape = Shape::One;
    // In the order the shape names them (a, b, c, d); parts that can change places without changing
    // the network ascend (a+b+c+d; a+(b∥c): b <= c), and in (a+b)∥(c+d) and (a∥b)+(c∥d) the pair
    // (a, b) does not come after (c, d).
    std::vector<Decimal> parts;
    std::string formula; // "4,7 кОм + (10 кОм ∥ 22 кОм)"
    // "61,02 Ом": exact when the value ends within six significant figures, otherwise "≈" and
    // the exact ratio rounded correctly to five significant figures.
    std::string value;
    // Relative to the target, two figures correctly rounded: "+0,033 %", "−0,5 %" (U+2212), "0 %"
    // when exact.
    std::string deviation;
    std::string range;         // worst case over the tolerance, rounded outwards: "55,4 … 66,9 Ом"
    double deviationRatio = 0; // signed, for display only (never used for ranking)
};

struct Request {
    Decimal target;
    int maxParts = 3;            // 1..4
    int toleranceHundredths = 0; // 0: the one the set implies (own parts: 500 unless chosen)
};

struct Result {
    std::string refusal;              // one Russian line; empty when answers follow
    std::string note;                 // a remark on the answers (may be empty)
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
