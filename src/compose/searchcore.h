// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The search's collector of candidates in doubles, and the exact ranking after it. Inside the
// library only.

#include "divider.h"
#include "exact.h"
#include "narrowvalue.h"
#include "network.h"
#include "parts.h"

#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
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

// Keeps every network offered within its limit: the best deviation of its count so far or the
// tenth best distinct value so far, whichever is larger, plus a slack for the doubles' error.
class Collector {
public:
    Collector(const PartTables& tables, double target, const SearchOptions& options);
    void seedFrom(const Collector& other); // its limits, not its candidates

    double target() const { return target_; }
    double limit(int count) const { return limit_[static_cast<std::size_t>(count)]; }
    // False when the network is beyond the limit; `make` gives the Net only when it is kept.
    template <class Make>
    bool offer(double value, int count, Make make)
    {
        const double dev = std::fabs(value - target_);
        if (!(dev <= limit_[static_cast<std::size_t>(count)]))
            return false;
        return offerSlow(value, dev, make());
    }
    std::vector<Candidate>& pool() { return pool_; }

private:
    struct Cluster {
        double value, dev;
    };
    bool offerSlow(double value, double dev, const Net& n);
    void update();
    void compact();
    template <class ValueOf, class Compare>
    void compactWith(ValueOf valueOf, Compare compare);

    // The best network met of a value and a count, by the value's double: one found again, or
    // another of that exact value and count later in the order of ties, is not kept. A target made
    // exactly by thousands of networks would otherwise fill the pool with them.
    struct Held {
        double value = -1;
        int count = 0;
        narrow::Value exact {};
        TieKey key {};
    };
    bool heldBetter(double value, const Net& n);

    const PartTables& tables_;
    std::array<Held, 64> held_ {};
    double target_;
    std::array<double, 5> best_ {}, limit_ {};
    std::vector<Cluster> clusters_;
    double tenth_ = std::numeric_limits<double>::infinity();
    std::vector<Candidate> pool_;
    int tolerance_;
    std::size_t foldAt_, pruneAt_;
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
