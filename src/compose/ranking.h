// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The search's exact ranking of its candidates. Inside the library only.

#include "exact.h"
#include "narrowvalue.h"
#include "network.h"
#include "searchcore.h"
#include "tables.h"

#include <array>
#include <optional>
#include <vector>

namespace compose {

// The candidates ranked exactly: networks grouped by exact value, the groups ordered by their
// deviation from the target and then by their best network in the order of ties. Exact values are
// made only where the doubles cannot tell, and in machine words where the set allows it.
class Ranking {
public:
    Ranking(const PartTables& t, const exact::Ratio& target, std::vector<Candidate> pool);
    Ranking(const Ranking&) = delete;
    Ranking& operator=(const Ranking&) = delete;

    // The best networks of the ten nearest values, nearest first.
    std::vector<Net> ten() const;
    // The best network of `count` parts; Net {} when the candidates hold none.
    Net bestOf(int count);

private:
    struct Ranked {
        Net net;
        TieKey key;
        double value, dev;                 // in doubles, as the search found them
        std::optional<exact::Ratio> exact; // the value, made when first needed
        std::optional<narrow::Value> narrow;
    };
    struct Group {
        Ranked* first;                     // its value; the best network of it overall
        std::array<Ranked*, 5> ofCount {}; // the best of each count
        std::optional<exact::Big> off;     // |value - target| over value.den × target.den
        std::optional<int> side;           // below the target, on it, above it: -1, 0, 1
    };

    void keepNearest(std::vector<Candidate> pool);
    void groupByValue();
    const exact::Ratio& valued(Ranked& k);
    int compareValues(Ranked& a, Ranked& b);
    const exact::Big& offOf(Group& g);
    int sideOf(Group& g);
    int nearer(Group& a, Group& b);

    const PartTables& t_;
    const exact::Ratio& target_;
    double r_; // the target in ohms, as the candidates' doubles are (the exact target counts 10^scale)
    std::vector<Ranked> kept_;
    std::vector<Group> groups_;
};

} // namespace compose
