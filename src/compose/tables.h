// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The tables a set builds once: its values in doubles and every two-part network, in series and
// in parallel, sorted by value. Inside the library only.

#include "exact.h"
#include "shapes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace compose {

// Every network's value in doubles is within this fraction of its exact value: a decimal read into
// a double is off by at most half a unit in the last place (u = 2^-53), a join in series adds one
// rounding to the larger error of its two sides, a join in parallel (x·y / (x + y)) three, and the
// deepest network nests three joins over its parts: at most 10 u, under 1.2e-15. A divider's ratio
// (two such arms of two parts, a sum and a quotient) stays within it as well.
constexpr double valueError = 1.2e-15;
// A limit not yet set: every deviation is within it.
constexpr double inf = std::numeric_limits<double>::infinity();
// Doubles further apart than this fraction of themselves are of values that differ exactly.
constexpr double apartExactly = 4 * valueError;
// Added to a bound on the deviation (as a fraction of the target plus that bound) when candidates
// are kept: both deviations compared are off by at most 2 valueError of it, so this holds every
// network that may equal or beat the bound exactly, with a margin of four.
constexpr double keepSlack = 16 * valueError;

// The end of the run that starts at `from` in a vector sorted by the doubles `value` reads: each
// member of a run lies within apartExactly of the one before, so values that may be equal exactly
// share a run.
template <class T, class Value>
std::size_t nearRunEnd(const std::vector<T>& sorted, std::size_t from, Value value)
{
    std::size_t end = from + 1;
    while (end < sorted.size() && value(sorted[end]) - value(sorted[end - 1]) <= apartExactly * value(sorted[end]))
        ++end;
    return end;
}

// Calls `visit(group)` for each group of exactly equal values in a vector sorted by the doubles
// `doubleOf` reads, `group` holding the members' indexes ordered by `keyOf` (the best first). Only
// within runs of doubles that may be equal (nearRunEnd) are values made exactly (`valueOf`,
// compared by `compare`); a run can hold hundreds of distinct values (a small part beside one of
// the gigaohms makes values within 1e-16 of each other), so it is sorted rather than compared
// pairwise.
template <class T, class DoubleOf, class ValueOf, class Compare, class KeyOf, class Visit>
void forEachEqualValue(
    const std::vector<T>& sorted, DoubleOf doubleOf, ValueOf valueOf, Compare compare, KeyOf keyOf, Visit visit)
{
    if (sorted.empty())
        return;
    struct Valued {
        decltype(valueOf(sorted.front())) value;
        decltype(keyOf(sorted.front())) key;
        std::size_t at;
    };
    std::vector<Valued> run;
    std::vector<std::size_t> group;
    for (std::size_t i = 0; i < sorted.size();) {
        const std::size_t j = nearRunEnd(sorted, i, doubleOf);
        if (j == i + 1) {
            group.assign(1, i);
            visit(group);
            i = j;
            continue;
        }
        run.clear();
        for (std::size_t m = i; m < j; ++m)
            run.push_back({valueOf(sorted[m]), keyOf(sorted[m]), m});
        std::sort(run.begin(), run.end(), [&compare](const Valued& a, const Valued& b) {
            const int c = compare(a.value, b.value);
            return c != 0 ? c < 0 : a.key < b.key;
        });
        for (std::size_t g = 0; g < run.size();) {
            group.clear();
            std::size_t h = g;
            for (; h < run.size() && compare(run[g].value, run[h].value) == 0; ++h)
                group.push_back(run[h].at);
            visit(group);
            g = h;
        }
        i = j;
    }
}

// The ten best distinct values met so far by a key of the caller's (smaller is better): values
// within apartExactly of each other are one, each as the first met of it. Once ten are held, the
// tenth's key bounds what may still be among the best ten exactly.
template <class Key>
class TenDistinct {
public:
    // True when the ten changed.
    bool offer(double value, const Key& key)
    {
        for (const auto& k : kept_)
            if (std::fabs(k.first - value) <= apartExactly * value)
                return false;
        if (kept_.size() == 10) {
            if (!(key < tenth_))
                return false;
            kept_.erase(std::max_element(
                kept_.begin(), kept_.end(), [](const auto& a, const auto& b) { return a.second < b.second; }));
        }
        kept_.push_back({value, key});
        if (kept_.size() == 10)
            tenth_ = std::max_element(kept_.begin(), kept_.end(), [](const auto& a, const auto& b) {
                return a.second < b.second;
            })->second;
        return true;
    }
    bool full() const { return kept_.size() == 10; }
    const Key& tenth() const { return tenth_; } // when full()

private:
    std::vector<std::pair<double, Key>> kept_;
    Key tenth_ {};
};

struct PairEntry {
    double value;
    std::uint16_t a, b; // indexes into the set's values, a <= b
    // b's value over a's, rounded up: whether each part of the pair counts depends on it alone (it
    // fills what would be padding).
    float spread;
};

// The two joins in doubles: the one place the search, the tables and the divider make them.
inline double sumOf(double x, double y) { return x + y; }
inline double reciprocalSumOf(double x, double y) { return x * y / (x + y); }
inline double joined(Join j, double x, double y) { return j == Join::Sum ? sumOf(x, y) : reciprocalSumOf(x, y); }

// A decimal as the nearest double.
double toDouble(const valuecode::Decimal& d);

struct PartTables {
    std::vector<double> single;            // the set's values, ascending
    std::vector<PairEntry> sums;           // a + b, ascending by value
    std::vector<PairEntry> reciprocalSums; // 1 / (1/a + 1/b), ascending by value
    const std::vector<PairEntry>& pairsBy(Join j) const { return j == Join::Sum ? sums : reciprocalSums; }
    int scale = 0;                  // every value is a whole count of 10^scale
    std::vector<exact::Big> counts; // the values as counts of 10^scale
    // The same counts in machine words when every one is below 2^45 (narrowvalue.h), else empty.
    std::vector<std::uint64_t> narrowCounts;
};

} // namespace compose
