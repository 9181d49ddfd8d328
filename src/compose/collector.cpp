// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "collector.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace compose {

namespace {

using exact::Big;
using exact::Ratio;

} // namespace

// The search is done in doubles; the candidates it keeps are every network whose deviation in
// doubles is within a slack of the best of its count or of the tenth best distinct value. The slack
// (keepSlack, tables.h) is above the doubles' error with a margin, so every network that could rank
// first exactly, or among the ten, is among the candidates; they are then ranked exactly. It is
// kept that small because a small part in parallel with a large one makes whole families of values
// within 1e-12 of each other, and every network inside the slack is valued exactly.
Collector::Collector(const PartTables& tables, double target, const SearchOptions& options)
    : tables_(tables)
    , target_(target)
    , tolerance_(options.toleranceHundredths)
    , foldAt_(options.foldAt)
    , pruneAt_(options.foldAt)
{
    best_.fill(inf);
    limit_.fill(inf);
}

void Collector::seedFrom(const Collector& other)
{
    best_ = other.best_;
    limit_ = other.limit_;
    ten_ = other.ten_;
}

void Collector::update()
{
    for (int k = 1; k <= 4; ++k) {
        const double d = std::max(best_[static_cast<std::size_t>(k)], ten_.full() ? ten_.tenth() : inf);
        limit_[static_cast<std::size_t>(k)] = d == inf ? inf : d + keepSlack * (target_ + d);
    }
}

bool Collector::passedOver(double value, const Net& n)
{
    // A network that holds a part of no account is no answer, and its deviation sets no limit.
    auto counts = [&] { return everyPartCounts(tables_, n, value, tolerance_); };
    if (tables_.narrowCounts.empty())
        return !counts();
    const int count = partCount(n.shape);
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    Held& h = held_[(bits ^ bits >> 17 ^ bits >> 41 ^ static_cast<std::uint64_t>(count)) % held_.size()];
    if (h.value != value || h.count != count) {
        if (!counts())
            return true;
        // Most networks meet no other of their double: their exact value and key wait until one does.
        h = {value, count, canonical(n), false, {}, {}};
        return false;
    }
    // Where the doubles meet, the held network is asked first: it counts, so a network of its
    // exact value no better in the order of ties is passed over whether it counts or not.
    const Net c = canonical(n);
    if (c.shape == h.net.shape && c.part == h.net.part) // the same network found again
        return true;
    if (!h.valued) {
        h.exact = narrow::valueOf(tables_, h.net);
        h.key = tieKey(h.net);
        h.valued = true;
    }
    const TieKey key = tieKey(c);
    const narrow::Value exact = narrow::valueOf(tables_, c);
    const bool equal = narrow::equal(h.exact, exact);
    if ((equal && !(key < h.key)) || !counts())
        return true;
    if (equal) {
        h.net = c;
        h.key = key;
    } else
        h = {value, count, c, true, exact, key};
    return false;
}

bool Collector::offerSlow(double value, double dev, const Net& n)
{
    if (passedOver(value, n))
        return true;
    const int k = partCount(n.shape);
    pool_.push_back({value, dev, n});
    bool changed = false;
    if (dev < best_[static_cast<std::size_t>(k)]) {
        best_[static_cast<std::size_t>(k)] = dev;
        changed = true;
    }
    // The ten best distinct values so far, each as the first network found of it: two values
    // apart by more than apartExactly of themselves differ exactly, so the tenth is a safe bound.
    changed = ten_.offer(value, dev) || changed;
    if (changed)
        update();
    if (pool_.size() >= pruneAt_) {
        std::erase_if(pool_,
            [this](const Candidate& c) { return c.dev > limit_[static_cast<std::size_t>(partCount(c.net.shape))]; });
        if (pool_.size() >= pruneAt_ / 2)
            compact();
        pruneAt_ = std::max<std::size_t>(foldAt_, pool_.size() * 2);
    }
    return true;
}

// Many networks can have one value exactly (a target made exactly by thousands of four-part
// networks, or one network found by several of its pairings). Of the networks of one count and one
// exact value only the first in the order of ties can be an answer, so the others go. Values are
// made in machine words where the set's counts allow it (narrowvalue.h), else in big integers.
void Collector::compact()
{
    for (Candidate& c : pool_)
        c.net = canonical(c.net);
    std::sort(pool_.begin(), pool_.end(), [](const Candidate& a, const Candidate& b) { return a.value < b.value; });
    std::vector<Candidate> kept;
    kept.reserve(pool_.size());
    auto keep = [&](const std::vector<std::size_t>& group) {
        std::array<bool, 5> countSeen {};
        for (std::size_t m : group) {
            const std::size_t k = static_cast<std::size_t>(partCount(pool_[m].net.shape));
            if (!countSeen[k])
                kept.push_back(pool_[m]);
            countSeen[k] = true;
        }
    };
    auto valueOf = [](const Candidate& c) { return c.value; };
    auto keyOf = [](const Candidate& c) { return tieKey(c.net); };
    if (!tables_.narrowCounts.empty())
        forEachEqualValue(
            pool_, valueOf, [this](const Candidate& c) { return narrow::valueOf(tables_, c.net); }, narrow::compare,
            keyOf, keep);
    else
        forEachEqualValue(
            pool_, valueOf, [this](const Candidate& c) { return exactValue(tables_, c.net); },
            [](const Ratio& a, const Ratio& b) { return exact::compare(a, b); }, keyOf, keep);
    pool_ = std::move(kept);
}

} // namespace compose
