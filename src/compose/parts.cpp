// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "parts.h"

#include "check.h"
#include "tables.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <thread>

namespace compose {

int impliedToleranceHundredths(SeriesName s)
{
    switch (s) {
    case SeriesName::E3:
    case SeriesName::E6:
        return 2000;
    case SeriesName::E12:
        return 1000;
    case SeriesName::E24:
        return 500;
    case SeriesName::E48:
        return 200;
    case SeriesName::E96:
        return 100;
    case SeriesName::E192:
        return 50;
    }
    return 500;
}

std::string seriesNameText(SeriesName s)
{
    static const char* const names[] = {"E3", "E6", "E12", "E24", "E48", "E96", "E192"};
    return names[static_cast<int>(s)];
}

namespace {

std::vector<PairEntry> pairs(const std::vector<double>& v, Join join)
{
    std::vector<PairEntry> out;
    const std::size_t n = v.size();
    out.reserve(n * (n + 1) / 2);
    for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = a; b < n; ++b)
            out.push_back({joined(join, v[a], v[b]), static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b),
                std::nextafter(static_cast<float>(v[b] / v[a]), std::numeric_limits<float>::infinity())});
    std::sort(out.begin(), out.end(), [](const PairEntry& x, const PairEntry& y) {
        return x.value < y.value || (x.value == y.value && (x.a < y.a || (x.a == y.a && x.b < y.b)));
    });
    return out;
}

} // namespace

double toDouble(const Decimal& d)
{
    const std::string text = d.digits + "e" + std::to_string(d.exponent);
    return std::strtod(text.c_str(), nullptr);
}

PartSet::PartSet(std::vector<Decimal> values, int toleranceHundredths, PartKind kind)
    : values_(std::move(values))
    , tolerance_(toleranceHundredths)
    , kind_(kind)
    , tables_(std::make_unique<PartTables>())
{
    PartTables& t = *tables_;
    t.scale = 0;
    for (const Decimal& v : values_) {
        t.single.push_back(toDouble(v));
        t.scale = std::min(t.scale, v.exponent);
    }
    for (const Decimal& v : values_)
        t.counts.push_back(exact::scaled(v, t.scale));
    if (std::all_of(t.counts.begin(), t.counts.end(), [](const exact::Big& c) { return c.bitLength() <= 45; }))
        for (const exact::Big& c : t.counts)
            t.narrowCounts.push_back(static_cast<std::uint64_t>(c.toDouble()));
    // The two tables are independent: each is built on its own core.
    std::thread other([&t] { t.reciprocalSums = pairs(t.single, Join::ReciprocalSum); });
    t.sums = pairs(t.single, Join::Sum);
    other.join();
}

PartSet::~PartSet() = default;

std::size_t PartSet::pairCount() const { return tables_->sums.size() + tables_->reciprocalSums.size(); }

std::size_t PartSet::tableBytes() const
{
    const PartTables& t = *tables_;
    return (t.sums.capacity() + t.reciprocalSums.capacity()) * sizeof(PairEntry) + t.single.capacity() * sizeof(double);
}

SetResult seriesSet(SeriesName s, const Decimal& low, const Decimal& high, PartKind kind)
{
    auto refused = [kind](SetRefusal why, SeriesName series = SeriesName::E24) {
        SetResult r {nullptr, why, series};
        r.kind = kind;
        return r;
    };
    if (low.isZero() || high.isZero() || valuecode::compare(low, seriesLowest(kind)) < 0
        || valuecode::compare(high, seriesHighest(kind)) > 0)
        return refused(SetRefusal::BoundsOutside);
    if (valuecode::compare(low, high) > 0)
        return refused(SetRefusal::LowAboveHigh);
    static const std::vector<int> e3 = {100, 220, 470};
    std::vector<int> decade;
    if (s == SeriesName::E3) {
        decade = e3;
    } else {
        const valuecode::Series map[] = {valuecode::Series::E6, valuecode::Series::E6, valuecode::Series::E12,
            valuecode::Series::E24, valuecode::Series::E48, valuecode::Series::E96, valuecode::Series::E192};
        const auto list = valuecode::seriesValues(map[static_cast<int>(s)]);
        decade.assign(list.begin(), list.end());
    }
    std::vector<Decimal> values;
    for (long long magnitude = low.magnitude(); magnitude <= high.magnitude(); ++magnitude)
        for (int head : decade) {
            const Decimal v = valuecode::makeDecimal(std::to_string(head), static_cast<int>(magnitude) - 2);
            if (valuecode::compare(v, low) >= 0 && valuecode::compare(v, high) <= 0)
                values.push_back(v);
        }
    if (values.empty())
        return refused(SetRefusal::NoneBetween, s);
    SetResult out {std::make_shared<const PartSet>(std::move(values), impliedToleranceHundredths(s), kind)};
    out.kind = kind;
    return out;
}

SetResult ownSet(const std::vector<Decimal>& values, PartKind kind)
{
    SetResult out;
    out.kind = kind;
    if (values.size() > static_cast<std::size_t>(maxOwnParts)) {
        out.refusal = SetRefusal::TooMany;
        out.listed = values.size();
        return out;
    }
    std::vector<Decimal> sorted = values;
    std::sort(sorted.begin(), sorted.end(), [](const Decimal& a, const Decimal& b) { return compare(a, b) < 0; });
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    std::erase_if(sorted, [](const Decimal& d) { return d.isZero(); });
    if (sorted.empty()) {
        out.refusal = SetRefusal::EmptyList;
        return out;
    }
    out.set = std::make_shared<const PartSet>(std::move(sorted), ownToleranceHundredths, kind);
    return out;
}

} // namespace compose
