// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the search's steps share: its options, its candidates, and the calls tests make with a
// small fold. The collector (collector.h) and the ranking (ranking.h) have files of their own.
// Inside the library only.

#include "divider.h"
#include "exact.h"
#include "network.h"
#include "parts.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <vector>

namespace compose {

// What the search is asked beyond its target: the parts' tolerance (every part counts by a tenth of
// it), and the pool size at which candidates are folded (tests make it small, so that the folding
// runs on every search they check).
struct SearchOptions {
    int toleranceHundredths = 500;
    std::size_t foldAt = 4096;
};

struct Candidate {
    double value, dev;
    Net net;
};

// Every candidate of one to maxParts parts; the four-part shapes on two threads.
std::vector<Candidate> collect(const PartSet& set, double target, int maxParts, const SearchOptions& options,
    const std::atomic<bool>* stop, const std::function<void(long long, long long)>& progress, bool& stopped);
// The candidates ranked exactly against the target (a ratio of counts of 10^scale of the set):
// the best ten distinct values; bestPerCount gets the best of each count.
std::vector<Net> rankExactly(const PartSet& set, std::vector<Candidate> pool, const exact::Ratio& target, int maxParts,
    std::vector<Net>& bestPerCount);

// search() with its options given.
Result search(const PartSet& set, const Request& request, std::size_t foldAt, const std::atomic<bool>* stop = nullptr,
    const std::function<void(long long done, long long total)>& progress = {});

// divide() with the pool size at which pairings of one ratio are folded.
DividerResult divide(const PartSet& set, const DividerRequest& request, std::size_t foldAt,
    const std::atomic<bool>* stop = nullptr, const std::function<void(long long, long long)>& progress = {});

} // namespace compose
