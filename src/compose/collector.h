// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The search's collector of candidates in doubles. Inside the library only.

#include "narrowvalue.h"
#include "network.h"
#include "searchcore.h"
#include "tables.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

namespace compose {

// Keeps every network offered within its limit: the best deviation of its count so far or the
// tenth best distinct value so far, whichever is larger, plus a slack for the doubles' error.
class Collector {
public:
    Collector(const PartTables& tables, double target, const SearchOptions& options);
    void seedFrom(const Collector& other); // its limits, not its candidates

    double target() const { return target_; }
    int tolerance() const { return tolerance_; }
    // Whether a value of `count` parts lies within the limit.
    bool within(double value, int count) const
    {
        return std::fabs(value - target_) <= limit_[static_cast<std::size_t>(count)];
    }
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
    bool offerSlow(double value, double dev, const Net& n);
    void update();
    void compact();

    // The best network met of a value and a count, by the value's double: one found again, or
    // another of that exact value and count later in the order of ties, is not kept. A target made
    // exactly by thousands of networks would otherwise fill the pool with them.
    struct Held {
        double value = -1;
        int count = 0;
        Net net {};          // canonical
        bool valued = false; // exact and key are made: only when a later network meets its double
        narrow::Value exact {};
        TieKey key {};
    };
    // Whether a network within the limit is no answer: a part of it does not count, or a network
    // of its exact value and count met before comes first in the order of ties.
    bool passedOver(double value, const Net& n);

    const PartTables& tables_;
    std::array<Held, 64> held_ {};
    double target_;
    std::array<double, 5> best_ {}, limit_ {};
    TenDistinct<double> ten_; // by deviation
    std::vector<Candidate> pool_;
    int tolerance_;
    std::size_t foldAt_, pruneAt_;
};

} // namespace compose
