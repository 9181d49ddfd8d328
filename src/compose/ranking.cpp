// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ranking.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace compose {

using exact::Big;
using exact::Ratio;

Ranking::Ranking(const PartTables& t, const Ratio& target, std::vector<Candidate> pool)
    : t_(t)
    , target_(target)
    , r_(target.num.toDouble() / target.den.toDouble() * std::pow(10.0, t.scale))
{
    keepNearest(std::move(pool));
    groupByValue();
    std::sort(groups_.begin(), groups_.end(), [this](Group& a, Group& b) {
        const int c = nearer(a, b);
        return c != 0 ? c < 0 : a.first->key < b.first->key;
    });
}

// The final limits over every worker's candidates, in doubles with the slack: the best of each
// count and the tenth best distinct value. Only the candidates within them are kept.
void Ranking::keepNearest(std::vector<Candidate> pool)
{
    std::array<double, 5> best;
    best.fill(inf);
    TenDistinct<double> ten;
    for (const Candidate& c : pool) {
        double& b = best[static_cast<std::size_t>(partCount(c.net.shape))];
        b = std::min(b, c.dev);
        ten.offer(c.value, c.dev);
    }
    const double tenth = ten.full() ? ten.tenth() : inf;
    for (const Candidate& c : pool) {
        const double d = std::max(best[static_cast<std::size_t>(partCount(c.net.shape))], tenth);
        if (c.dev > d + keepSlack * (r_ + d))
            continue;
        const Net n = canonical(c.net);
        kept_.push_back({n, tieKey(n), c.value, c.dev, {}, {}});
    }
}

// A group for each exact value, with its best network overall and of each count. Doubles further
// apart than apartExactly are of different values; a run of nearer ones is sorted by exact value
// (it can hold hundreds of distinct ones, see Collector::compactWith).
void Ranking::groupByValue()
{
    std::vector<Ranked*> byValue;
    byValue.reserve(kept_.size());
    for (Ranked& k : kept_)
        byValue.push_back(&k);
    // One network found through several of its pairings is ranked once.
    std::sort(byValue.begin(), byValue.end(), [](const Ranked* a, const Ranked* b) { return a->key < b->key; });
    byValue.erase(
        std::unique(byValue.begin(), byValue.end(), [](const Ranked* a, const Ranked* b) { return a->key == b->key; }),
        byValue.end());
    std::sort(byValue.begin(), byValue.end(), [](const Ranked* a, const Ranked* b) { return a->value < b->value; });
    for (std::size_t i = 0; i < byValue.size();) {
        const std::size_t j = nearRunEnd(byValue, i, [](const Ranked* k) { return k->value; });
        if (j - i > 1)
            std::sort(byValue.begin() + static_cast<std::ptrdiff_t>(i),
                byValue.begin() + static_cast<std::ptrdiff_t>(j),
                [this](Ranked* a, Ranked* b) { return compareValues(*a, *b) < 0; });
        for (std::size_t m = i; m < j; ++m) {
            Ranked& k = *byValue[m];
            if (m == i || compareValues(*byValue[m - 1], k) != 0)
                groups_.push_back({&k, {}, {}, {}});
            Group& g = groups_.back();
            if (k.key < g.first->key)
                g.first = &k;
            Ranked*& c = g.ofCount[static_cast<std::size_t>(partCount(k.net.shape))];
            if (c == nullptr || k.key < c->key)
                c = &k;
        }
        i = j;
    }
}

const Ratio& Ranking::valued(Ranked& k)
{
    if (!k.exact)
        k.exact = exactValue(t_, k.net);
    return *k.exact;
}

int Ranking::compareValues(Ranked& a, Ranked& b)
{
    if (t_.narrowCounts.empty())
        return exact::compare(valued(a), valued(b));
    for (Ranked* k : {&a, &b})
        if (!k->narrow)
            k->narrow = narrow::valueOf(t_, k->net);
    return narrow::compare(*a.narrow, *b.narrow);
}

const Big& Ranking::offOf(Group& g)
{
    if (!g.off) {
        const Ratio& v = valued(*g.first);
        // |v - T| as a count over v.den × T.den: |vn Td - Tn vd|.
        const Big x = v.num * target_.den, y = target_.num * v.den;
        g.off = exact::compare(x, y) >= 0 ? x - y : y - x;
    }
    return *g.off;
}

// The side of the target a group's value lies on: -1 below, 0 on it, 1 above. The doubles tell
// unless the value is within their error of the target.
int Ranking::sideOf(Group& g)
{
    if (!g.side) {
        const double v = g.first->value;
        if (v - r_ > keepSlack * r_)
            g.side = 1;
        else if (r_ - v > keepSlack * r_)
            g.side = -1;
        else {
            const Ratio& x = valued(*g.first);
            g.side = exact::compare(x.num * target_.den, target_.num * x.den);
        }
    }
    return *g.side;
}

// -1, 0, 1 as a's value is nearer the target than b's, as near, or farther. The doubles decide
// when their deviations are further apart than twice their error bound; on one side of the target
// the values' own order does (many values crowd within 1e-16 of a target on one side).
int Ranking::nearer(Group& a, Group& b)
{
    const double da = a.first->dev, db = b.first->dev;
    const double gap = keepSlack * (r_ + std::max(da, db));
    if (da + gap < db)
        return -1;
    if (db + gap < da)
        return 1;
    const int sa = sideOf(a), sb = sideOf(b);
    if (sa == 0 || sb == 0)
        return sa == sb ? 0 : sa == 0 ? -1 : 1;
    if (sa == sb && !t_.narrowCounts.empty()) {
        const int c = compareValues(*a.first, *b.first);
        return sa > 0 ? c : -c;
    }
    // a.off / (a.den Td) against b.off / (b.den Td): a.off × b.den against b.off × a.den.
    return exact::compare(offOf(a) * valued(*b.first).den, offOf(b) * valued(*a.first).den);
}

std::vector<Net> Ranking::ten() const
{
    std::vector<Net> out;
    for (std::size_t g = 0; g < groups_.size() && out.size() < 10; ++g)
        out.push_back(groups_[g].first->net);
    return out;
}

// In the first group that has one of that count, or in a group as near after it.
Net Ranking::bestOf(int count)
{
    const std::size_t k = static_cast<std::size_t>(count);
    Group* chosen = nullptr;
    for (Group& g : groups_) {
        if (g.ofCount[k] == nullptr)
            continue;
        if (chosen == nullptr)
            chosen = &g;
        else if (nearer(*chosen, g) != 0)
            break;
        else if (g.ofCount[k]->key < chosen->ofCount[k]->key)
            chosen = &g;
    }
    return chosen != nullptr ? chosen->ofCount[k]->net : Net {};
}

} // namespace compose
