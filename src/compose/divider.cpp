// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "divider.h"

#include "narrowvalue.h"
#include "network.h"
#include "searchcore.h"
#include "tables.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace compose {

// The ranking. Ratios whose deviation from the one asked falls into the same band of a tenth of the
// parts' tolerance rank as equal: band k holds the relative deviations d with k × tolerance / 10 <=
// d < (k + 1) × tolerance / 10. The bands are fixed from the ratio asked, not from the best ratio
// found, so being equal is transitive and a pairing's band never changes while the search goes on.
// Within a band the total nearest the one wanted comes first, then the nearer ratio, then the
// fewer parts, fewer distinct values, the smaller largest part and the arms in the order of networks.

namespace {

using exact::Big;
using exact::Ratio;

struct Pairing {
    double ratio, dev, totalOff; // in doubles, as the search found them
    Net upper, lower;
};

// The order of pairings equal in band, total and ratio: the one tie order of the divider.
struct PairingKey {
    int parts, distinct, largest;
    TieKey upper, lower;
    friend auto operator<=>(const PairingKey&, const PairingKey&) = default;
};

PairingKey pairingKey(const Net& upper, const Net& lower)
{
    const int pu = partCount(upper.shape), pl = partCount(lower.shape);
    Net all {Shape::S4, {upper.part[0], upper.part[pu == 1 ? 0 : 1], lower.part[0], lower.part[pl == 1 ? 0 : 1]}};
    return {pu + pl, distinctParts(all), *std::max_element(all.part.begin(), all.part.end()), tieKey(canonical(upper)),
        tieKey(canonical(lower))};
}

// What the doubles know of a pairing's rank: the lowest and highest band its exact deviation may
// fall in, and its total's distance from the one wanted.
struct Rank {
    double band, totalOff;
    friend auto operator<=>(const Rank&, const Rank&) = default;
};

// Collects the pairings that may be among the best ten distinct ratios: those of a band below the
// tenth best's, or of its band with a total as near as its, within the doubles' error. The same
// ratio recurs in every decade, so thousands of pairings can make one exactly: when the pool grows,
// pairings of one exact ratio are folded to those nearest the wanted total.
class Pairings {
public:
    Pairings(
        const PartTables& t, double target, double bandWidth, double wantedTotal, int tolerance, std::size_t foldAt)
        : t_(t)
        , target_(target)
        , bandWidth_(bandWidth)
        , wanted_(wantedTotal)
        , tolerance_(tolerance)
        , foldAt_(foldAt)
        , pruneAt_(foldAt)
    {
    }

    // False when the pairing, and every one of a ratio farther from the target, is beyond the limit.
    template <class Make>
    bool offer(double ratio, double total, Make make)
    {
        const double dev = std::fabs(ratio - target_);
        const double slack = keepSlack * (target_ + dev);
        const double lowest = std::floor((dev - slack) / bandWidth_);
        if (lowest > limit_.band)
            return false;
        const double totalOff = std::fabs(total - wanted_);
        if (lowest == limit_.band && totalOff > limit_.totalOff + keepSlack * (wanted_ + totalOff))
            return true;
        const auto [upper, lower] = make();
        // An arm that holds a part of no account is no answer.
        if (!armCounts(upper) || !armCounts(lower))
            return true;
        pool_.push_back({ratio, dev, totalOff, upper, lower});
        if (ten_.offer(ratio, Rank {std::floor((dev + slack) / bandWidth_), totalOff}) && ten_.full())
            limit_ = ten_.tenth();
        if (pool_.size() >= pruneAt_) {
            prune();
            fold();
            pruneAt_ = std::max<std::size_t>(foldAt_, pool_.size() * 2);
        }
        return true;
    }

    // True when no pairing with this lower arm can be kept: once the ten fill the nearest band, a
    // pairing must lie in it with a total as near as the tenth's, and the upper arms of that band
    // lie between the values that give its two edges.
    bool hopeless(double lower) const
    {
        if (limit_.band != 0)
            return false;
        const double edge = bandWidth_ + keepSlack * (target_ + bandWidth_);
        const double upLow = lower / (target_ + edge) - lower, upHigh = lower / std::max(target_ - edge, 0.0) - lower;
        const double want = wanted_ - lower;
        const double nearest = want < upLow ? upLow - want : want > upHigh ? want - upHigh : 0;
        return nearest * (1 - 1e-9) > limit_.totalOff + keepSlack * (wanted_ + limit_.totalOff) + 1e-9 * wanted_;
    }

    std::vector<Pairing>& pool()
    {
        prune();
        return pool_;
    }

private:
    bool armCounts(const Net& arm) const
    {
        if (partCount(arm.shape) == 1)
            return true;
        const double value = joinedValue<double>(
            arm, [&](int i) { return t_.single[arm.part[static_cast<std::size_t>(i)]]; }, sumOf, reciprocalSumOf);
        return everyPartCounts(t_, arm, value, tolerance_);
    }

    void prune()
    {
        std::erase_if(pool_, [this](const Pairing& p) {
            const double lowest = std::floor((p.dev - keepSlack * (target_ + p.dev)) / bandWidth_);
            return lowest > limit_.band
                || (lowest == limit_.band && p.totalOff > limit_.totalOff + keepSlack * (wanted_ + p.totalOff));
        });
    }

    // Of each exact ratio, the pairings whose total is as near as the nearest's within the doubles'
    // error; the ranking tells those apart exactly.
    void fold()
    {
        std::sort(pool_.begin(), pool_.end(), [](const Pairing& x, const Pairing& y) { return x.ratio < y.ratio; });
        std::vector<Pairing> kept;
        auto keep = [&](const std::vector<std::size_t>& group) {
            const double nearest = pool_[group.front()].totalOff;
            for (std::size_t m : group)
                if (pool_[m].totalOff <= nearest + keepSlack * (wanted_ + nearest))
                    kept.push_back(pool_[m]);
        };
        auto ratioOf = [](const Pairing& p) { return p.ratio; };
        auto keyOf = [](const Pairing& p) { return std::pair {p.totalOff, pairingKey(p.upper, p.lower)}; };
        if (t_.narrowCounts.empty())
            forEachEqualValue(
                pool_, ratioOf,
                [this](const Pairing& p) {
                    const Ratio u = exactValue(t_, p.upper), l = exactValue(t_, p.lower);
                    return Ratio {l.num * u.den, l.num * u.den + u.num * l.den};
                },
                [](const Ratio& x, const Ratio& y) { return exact::compare(x, y); }, keyOf, keep);
        else
            forEachEqualValue(
                pool_, ratioOf, [this](const Pairing& p) { return narrow::ratioOf(t_, p.upper, p.lower); },
                narrow::compare, keyOf, keep);
        pool_ = std::move(kept);
    }

    const PartTables& t_;
    double target_, bandWidth_, wanted_;
    int tolerance_;
    TenDistinct<Rank> ten_;
    Rank limit_ {inf, inf};
    std::vector<Pairing> pool_;
    std::size_t foldAt_, pruneAt_;
};

using Table = std::vector<PairEntry>;

// A decimal as a ratio of counts of 10^scale.
Ratio ratioOf(const Decimal& d, int scale)
{
    if (d.exponent >= scale)
        return {exact::scaled(d, scale), Big(1)};
    return {Big::fromDigits(d.digits), Big::pow10(scale - d.exponent)};
}

Ratio times(const Ratio& a, const Ratio& b) { return {a.num * b.num, a.den * b.den}; }
Ratio over(const Ratio& a, const Ratio& b) { return {a.num * b.den, a.den * b.num}; }
Ratio difference(const Ratio& a, const Ratio& b)
{
    const Big x = a.num * b.den, y = b.num * a.den;
    return {exact::compare(x, y) >= 0 ? x - y : y - x, a.den * b.den};
}

int armParts(const Net& n) { return partCount(n.shape); }

// What the divider is asked, made exact once.
struct Wanted {
    Ratio ratio; // uOut / uIn
    Ratio uIn;   // counts of 10^vScale volts
    int vScale = 0;
    Ratio total; // counts of 10^scale ohms
    double ratioDouble = 0, totalDouble = 0;
    int tolerance = 0;
    int perArm = 1;
};

// Every pairing of arms whose rank may be among the ten, from the set's tables: for each lower arm,
// the upper arms around the one that makes the ratio, outwards while within the limit.
std::vector<Pairing> collectPairings(const PartTables& t, const Wanted& w, std::size_t foldAt,
    const std::atomic<bool>* stop, const std::function<void(long long, long long)>& progress, bool& stopped)
{
    Table singles;
    for (std::size_t i = 0; i < t.single.size(); ++i)
        singles.push_back({t.single[i], static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(i), 1.0f});
    struct Arm {
        const Table* table;
        Shape shape;
    };
    std::vector<Arm> arms = {{&singles, Shape::One}};
    if (w.perArm == 2) {
        arms.push_back({&t.sums, Shape::S2});
        arms.push_back({&t.reciprocalSums, Shape::P2});
    }
    const double r = w.ratioDouble;
    const double k = (1 - r) / r; // the upper arm over the lower
    Pairings pairings(t, r, r * w.tolerance / 100000.0, w.totalDouble, w.tolerance, foldAt);
    const long long total = static_cast<long long>(arms.size() * arms.size());
    long long done = 0;
    for (const Arm& low : arms)
        for (const Arm& up : arms) {
            const Table& a = *low.table;
            const Table& b = *up.table;
            std::size_t j = 0;
            for (std::size_t i = 0; i < a.size() && !stopped; ++i) {
                if ((i & 255) == 0 && stop && stop->load(std::memory_order_relaxed)) {
                    stopped = true;
                    break;
                }
                const double lv = a[i].value;
                const double want = k * lv;
                while (j < b.size() && b[j].value < want)
                    ++j;
                if (pairings.hopeless(lv))
                    continue;
                const Net lower {low.shape, {a[i].a, a[i].b, 0, 0}};
                auto make = [&](std::size_t m) { return std::pair {Net {up.shape, {b[m].a, b[m].b, 0, 0}}, lower}; };
                // The ratio falls as the upper arm grows.
                for (std::size_t m = j; m < b.size(); ++m) {
                    const double ratio = lv / (lv + b[m].value);
                    if (!pairings.offer(ratio, lv + b[m].value, [&] { return make(m); }) && ratio < r)
                        break;
                }
                for (std::size_t m = j; m-- > 0;) {
                    const double ratio = lv / (lv + b[m].value);
                    if (!pairings.offer(ratio, lv + b[m].value, [&] { return make(m); }) && ratio > r)
                        break;
                }
            }
            if (progress)
                progress(++done, total);
        }
    return std::move(pairings.pool());
}

struct Ranked {
    Net upper, lower;
    Ratio ratio;
    Big band;       // the band of its deviation
    Ratio off;      // |ratio - wanted| (relative order only: over the same wanted ratio)
    Ratio totalOff; // |total - wanted total|
    PairingKey key;
};

// The pairings ranked exactly as the note above says; the best of each of the first ten ratios.
std::vector<Ranked> rankPairings(const PartTables& t, const Wanted& w, const std::vector<Pairing>& pool)
{
    std::vector<Ranked> ranked;
    ranked.reserve(pool.size());
    for (const Pairing& p : pool) {
        Ranked x;
        x.upper = canonical(p.upper);
        x.lower = canonical(p.lower);
        const Ratio u = exactValue(t, x.upper), l = exactValue(t, x.lower);
        x.ratio = {l.num * u.den, l.num * u.den + u.num * l.den};
        x.off = difference(x.ratio, w.ratio);
        // band = floor(|ratio - wanted| / wanted × 100000 / tolerance)
        Big num = x.off.num * w.ratio.den, den = x.off.den * w.ratio.num, rest;
        num.mulSmall(100000);
        den.mulSmall(static_cast<std::uint32_t>(w.tolerance));
        Big::divide(num, den, x.band, rest);
        x.totalOff = difference(exact::sum(u, l), w.total);
        x.key = pairingKey(x.upper, x.lower);
        ranked.push_back(std::move(x));
    }
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& x, const Ranked& y) {
        int c = exact::compare(x.band, y.band);
        if (c == 0)
            c = exact::compare(x.totalOff, y.totalOff);
        if (c == 0)
            c = exact::compare(x.off, y.off);
        return c != 0 ? c < 0 : x.key < y.key;
    });
    std::vector<Ranked> chosen;
    for (Ranked& x : ranked) {
        if (chosen.size() == 10)
            break;
        if (std::none_of(
                chosen.begin(), chosen.end(), [&x](const Ranked& c) { return exact::compare(c.ratio, x.ratio) == 0; }))
            chosen.push_back(std::move(x));
    }
    return chosen;
}

DividerAnswer answerFor(const PartSet& set, const Wanted& w, const Ranked& x)
{
    const PartTables& t = set.tables();
    const int ts = t.scale, vScale = w.vScale;
    DividerAnswer a;
    const Ratio u = exactValue(t, x.upper), l = exactValue(t, x.lower);
    // Each arm against the one that would make the ratio exact with the other arm as it is.
    const Ratio kRatio {w.ratio.den - w.ratio.num, w.ratio.num}; // upper = k × lower
    a.upper = describe(set, x.upper, times(l, kRatio), w.tolerance);
    a.lower = describe(set, x.lower, over(u, kRatio), w.tolerance);
    a.uOut = {times(w.uIn, x.ratio), vScale};
    a.uOutWanted = {times(w.uIn, w.ratio), vScale};
    // The lowest ratio: the lower arm at its lower limit, the upper at its upper; the highest
    // the other way round. The limits' common 1/10000 cancels.
    const Big lo(static_cast<std::uint64_t>(10000 - w.tolerance)), hi(static_cast<std::uint64_t>(10000 + w.tolerance));
    const Big ln = l.num * u.den, un = u.num * l.den;
    const Ratio least {ln * lo, ln * lo + un * hi}, most {ln * hi, ln * hi + un * lo};
    a.uOutLow = {times(w.uIn, least), vScale};
    a.uOutHigh = {times(w.uIn, most), vScale};
    // The current uIn / (upper + lower) in amperes: counts of 10^vScale volts over counts of
    // 10^ts ohms are counts of 10^(vScale - ts) amperes.
    const Ratio current = over(w.uIn, exact::sum(u, l));
    a.current = {current, vScale - ts};
    // Each part's power, in counts of 10^(2 vScale - ts) watts: I² R in a sum, V² / R in a
    // reciprocal sum.
    auto powers = [&](const Net& arm, const Ratio& armValue) {
        std::vector<Quantity> each;
        for (int p = 0; p < armParts(arm); ++p) {
            const Ratio part {t.counts[arm.part[static_cast<std::size_t>(p)]], Big(1)};
            Ratio watts;
            if (arm.shape == Shape::P2) {
                const Ratio v = times(current, armValue);
                watts = over(times(v, v), part);
            } else {
                watts = times(times(current, current), part);
            }
            each.push_back({watts, 2 * vScale - ts});
        }
        return each;
    };
    a.powerUpper = powers(x.upper, u);
    a.powerLower = powers(x.lower, l);
    return a;
}

} // namespace

Decimal defaultDividerTotal() { return valuecode::makeDecimal("10", 3); }

DividerResult divide(const PartSet& set, const DividerRequest& request, const std::atomic<bool>* stop,
    const std::function<void(long long, long long)>& progress)
{
    return divide(set, request, 4096, stop, progress);
}

DividerResult divide(const PartSet& set, const DividerRequest& request, std::size_t foldAt,
    const std::atomic<bool>* stop, const std::function<void(long long, long long)>& progress)
{
    DividerResult out;
    const PartTables& t = set.tables();
    if (request.uIn.isZero() || request.uOut.isZero()) {
        out.refusal = DividerRefusal::VoltageZero;
        return out;
    }
    if (valuecode::compare(request.uOut, request.uIn) >= 0) {
        out.refusal = DividerRefusal::OutNotBelowIn;
        return out;
    }
    if (request.total && request.currentAmps) {
        out.refusal = DividerRefusal::TotalAndCurrent;
        return out;
    }
    if ((request.total && request.total->isZero()) || (request.currentAmps && request.currentAmps->isZero())) {
        out.refusal = request.total ? DividerRefusal::TotalZero : DividerRefusal::CurrentZero;
        return out;
    }
    Wanted w;
    w.perArm = std::clamp(request.maxPerArm, 1, 2);
    w.tolerance
        = request.toleranceHundredths > 0 ? std::min(request.toleranceHundredths, 9999) : set.toleranceHundredths();
    // The ratio wanted, lower / (upper + lower) = uOut / uIn.
    w.vScale = std::min(request.uIn.exponent, request.uOut.exponent);
    w.uIn = ratioOf(request.uIn, w.vScale);
    w.ratio = {exact::scaled(request.uOut, w.vScale), exact::scaled(request.uIn, w.vScale)};
    w.ratioDouble = toDouble(request.uOut) / toDouble(request.uIn);
    // The total wanted, as a ratio of counts of 10^scale ohms.
    if (request.currentAmps)
        w.total = over(
            times(w.uIn,
                Ratio {Big::pow10(std::max(0, w.vScale - t.scale)), Big::pow10(std::max(0, t.scale - w.vScale))}),
            ratioOf(*request.currentAmps, 0));
    else
        w.total = ratioOf(request.total ? *request.total : defaultDividerTotal(), t.scale);
    w.totalDouble = w.total.num.toDouble() / w.total.den.toDouble() * std::pow(10.0, t.scale);

    // The reach of the set: the lowest ratio has the smallest parts below and the largest above, n of
    // each: min / (min + n² max); the highest the other way round.
    {
        const Big n2(static_cast<std::uint64_t>(w.perArm * w.perArm));
        const Big& least = t.counts.front();
        const Big& most = t.counts.back();
        const Ratio lowest {least, least + n2 * most}, highest {n2 * most, n2 * most + least};
        if (exact::compare(w.ratio, lowest) < 0) {
            out.refusal = DividerRefusal::BelowReach;
            out.reach = {times(w.uIn, lowest), w.vScale};
        } else if (exact::compare(w.ratio, highest) > 0) {
            out.refusal = DividerRefusal::AboveReach;
            out.reach = {times(w.uIn, highest), w.vScale};
        }
        if (out.refusal != DividerRefusal::None)
            return out;
    }

    bool stopped = false;
    const std::vector<Pairing> pool = collectPairings(t, w, foldAt, stop, progress, stopped);
    if (stopped) {
        out.stopped = true;
        return out;
    }
    for (const Ranked& x : rankPairings(t, w, pool))
        out.answers.push_back(answerFor(set, w, x));
    return out;
}

} // namespace compose
