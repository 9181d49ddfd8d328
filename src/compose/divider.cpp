// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "divider.h"

#include "narrowvalue.h"
#include "network.h"
#include "tables.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace compose {

namespace {

using exact::Big;
using exact::Ratio;

constexpr double inf = std::numeric_limits<double>::infinity();

struct Pairing {
    double ratio, dev;
    Net upper, lower;
};

// The order of pairings of one ratio (and total): fewer parts, fewer distinct values, the smaller
// largest part, then the upper and the lower arm in the order of networks.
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

double armValue(const PartTables& t, const Net& arm)
{
    return joinedValue<double>(
        arm, [&](int i) { return t.single[arm.part[static_cast<std::size_t>(i)]]; }, sumOf, reciprocalSumOf);
}

// Like the search's collector, over ratios: keeps every pairing within the tenth best distinct
// ratio so far plus a slack far above the doubles' error; they are ranked exactly afterwards. The
// same ratio recurs in every decade, so thousands of pairings can make the target exactly: when the
// pool grows, pairings of one exact ratio are folded to the best of them (with a total asked for,
// those whose total is as near as the nearest's, within the doubles' error).
class Pairings {
public:
    Pairings(const PartTables& t, double target, std::optional<double> wantedTotal)
        : t_(t)
        , target_(target)
        , wantedTotal_(wantedTotal)
    {
    }
    template <class Make>
    bool offer(double ratio, Make make)
    {
        const double dev = std::fabs(ratio - target_);
        if (!(dev <= limit_))
            return false;
        add(ratio, dev, make());
        return true;
    }
    std::vector<Pairing>& pool() { return pool_; }

private:
    void add(double ratio, double dev, std::pair<Net, Net> arms)
    {
        pool_.push_back({ratio, dev, arms.first, arms.second});
        if (pool_.size() >= pruneAt_) {
            std::erase_if(pool_, [this](const Pairing& p) { return p.dev > limit_; });
            if (t_.narrowCounts.empty())
                fold([this](const Pairing& p) { return exactRatio(p); },
                    [](const Ratio& x, const Ratio& y) { return exact::compare(x, y); });
            else
                fold([this](const Pairing& p) { return narrow::ratioOf(t_, p.upper, p.lower); }, narrow::compare);
            pruneAt_ = std::max<std::size_t>(4096, pool_.size() * 2);
        }
        bool known = false;
        for (const auto& c : clusters_)
            known = known || std::fabs(c.first - ratio) <= apartExactly * ratio;
        if (known || (clusters_.size() == 10 && dev >= tenth_))
            return;
        if (clusters_.size() == 10)
            clusters_.erase(std::max_element(
                clusters_.begin(), clusters_.end(), [](const auto& a, const auto& b) { return a.second < b.second; }));
        clusters_.push_back({ratio, dev});
        if (clusters_.size() == 10) {
            tenth_ = 0;
            for (const auto& c : clusters_)
                tenth_ = std::max(tenth_, c.second);
            limit_ = tenth_ + keepSlack * (target_ + tenth_);
        }
    }

    Ratio exactRatio(const Pairing& p) const
    {
        const Ratio u = exactValue(t_, p.upper), l = exactValue(t_, p.lower);
        return {l.num * u.den, l.num * u.den + u.num * l.den};
    }

    double totalOff(const Pairing& p) const
    {
        return std::fabs(armValue(t_, p.upper) + armValue(t_, p.lower) - *wantedTotal_);
    }

    // Runs of ratios whose doubles may be equal, each sorted by exact ratio, then in the order of
    // pairings; of each ratio the first is kept, or with a total asked for every one whose total is
    // within the doubles' error of the nearest.
    template <class ValueOf, class Compare>
    void fold(ValueOf valueOf, Compare compare)
    {
        std::sort(pool_.begin(), pool_.end(), [](const Pairing& x, const Pairing& y) { return x.ratio < y.ratio; });
        std::vector<Pairing> kept;
        struct Valued {
            decltype(valueOf(pool_.front())) value;
            PairingKey key;
            std::size_t at;
        };
        std::vector<Valued> run;
        for (std::size_t i = 0; i < pool_.size();) {
            const std::size_t j = nearRunEnd(pool_, i, [](const Pairing& p) { return p.ratio; });
            run.clear();
            for (std::size_t m = i; m < j; ++m)
                run.push_back({valueOf(pool_[m]), pairingKey(pool_[m].upper, pool_[m].lower), m});
            std::sort(run.begin(), run.end(), [&compare](const Valued& x, const Valued& y) {
                const int c = compare(x.value, y.value);
                return c != 0 ? c < 0 : x.key < y.key;
            });
            for (std::size_t g = 0; g < run.size();) {
                std::size_t h = g + 1;
                while (h < run.size() && compare(run[g].value, run[h].value) == 0)
                    ++h;
                if (!wantedTotal_) {
                    kept.push_back(pool_[run[g].at]);
                } else {
                    double nearest = inf;
                    for (std::size_t m = g; m < h; ++m)
                        nearest = std::min(nearest, totalOff(pool_[run[m].at]));
                    for (std::size_t m = g; m < h; ++m)
                        if (totalOff(pool_[run[m].at]) <= nearest + keepSlack * (*wantedTotal_ + nearest))
                            kept.push_back(pool_[run[m].at]);
                }
                g = h;
            }
            i = j;
        }
        pool_ = std::move(kept);
    }

    const PartTables& t_;
    double target_;
    std::optional<double> wantedTotal_; // ohms
    double tenth_ = inf, limit_ = inf;
    std::vector<std::pair<double, double>> clusters_;
    std::vector<Pairing> pool_;
    std::size_t pruneAt_ = 4096;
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

struct Ranked {
    Net upper, lower;
    Ratio ratio;
    Big off;        // |ratio - target| over ratio.den × target.den
    Ratio totalOff; // |total - wanted total|, when one is wanted
};

int armParts(const Net& n) { return partCount(n.shape); }

} // namespace

DividerResult divide(const PartSet& set, const DividerRequest& request, const std::atomic<bool>* stop,
    const std::function<void(long long, long long)>& progress)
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
    const int perArm = std::clamp(request.maxPerArm, 1, 2);
    const int tolerance
        = request.toleranceHundredths > 0 ? std::min(request.toleranceHundredths, 9999) : set.toleranceHundredths();
    // The ratio wanted, lower / (upper + lower) = uOut / uIn; the upper arm is k times the lower.
    const int vScale = std::min(request.uIn.exponent, request.uOut.exponent);
    const Ratio uIn = ratioOf(request.uIn, vScale);
    const Ratio target {exact::scaled(request.uOut, vScale), exact::scaled(request.uIn, vScale)};
    const double r = toDouble(request.uOut) / toDouble(request.uIn);
    const double k = (toDouble(request.uIn) - toDouble(request.uOut)) / toDouble(request.uOut);
    // The total wanted, as a ratio of counts of 10^scale ohms.
    std::optional<Ratio> wantedTotal;
    if (request.total)
        wantedTotal = ratioOf(*request.total, t.scale);
    else if (request.currentAmps)
        wantedTotal = over(
            times(uIn, Ratio {Big::pow10(std::max(0, vScale - t.scale)), Big::pow10(std::max(0, t.scale - vScale))}),
            ratioOf(*request.currentAmps, 0));

    Table singles;
    for (std::size_t i = 0; i < t.single.size(); ++i)
        singles.push_back({t.single[i], static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(i)});
    struct Arm {
        const Table* table;
        Shape shape;
    };
    std::vector<Arm> arms = {{&singles, Shape::One}};
    if (perArm == 2) {
        arms.push_back({&t.sums, Shape::S2});
        arms.push_back({&t.reciprocalSums, Shape::P2});
    }
    std::optional<double> wantedOhms;
    if (wantedTotal)
        wantedOhms = wantedTotal->num.toDouble() / wantedTotal->den.toDouble() * std::pow(10.0, t.scale);
    Pairings pairings(t, r, wantedOhms);
    const long long total = static_cast<long long>(arms.size() * arms.size());
    long long done = 0;
    bool stopped = false;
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
                const Net lower {low.shape, {a[i].a, a[i].b, 0, 0}};
                auto make = [&](std::size_t m) { return std::pair {Net {up.shape, {b[m].a, b[m].b, 0, 0}}, lower}; };
                // The ratio falls as the upper arm grows.
                for (std::size_t m = j; m < b.size(); ++m) {
                    const double ratio = lv / (lv + b[m].value);
                    if (!pairings.offer(ratio, [&] { return make(m); }) && ratio < r)
                        break;
                }
                for (std::size_t m = j; m-- > 0;) {
                    const double ratio = lv / (lv + b[m].value);
                    if (!pairings.offer(ratio, [&] { return make(m); }) && ratio > r)
                        break;
                }
            }
            if (progress)
                progress(++done, total);
        }
    if (stopped) {
        out.stopped = true;
        return out;
    }

    // Exactly: the deviation of the ratio, then the total's, then the arms' parts.
    std::vector<Ranked> ranked;
    std::vector<Pairing>& pool = pairings.pool();
    std::sort(pool.begin(), pool.end(), [](const Pairing& x, const Pairing& y) { return x.dev < y.dev; });
    double tenth = inf;
    {
        std::vector<double> distinct;
        for (const Pairing& p : pool) {
            bool known = false;
            for (double v : distinct)
                known = known || std::fabs(v - p.ratio) <= apartExactly * p.ratio;
            if (!known)
                distinct.push_back(p.ratio);
            if (distinct.size() == 10) {
                tenth = p.dev;
                break;
            }
        }
    }
    for (const Pairing& p : pool) {
        if (p.dev > tenth + keepSlack * (r + tenth))
            continue;
        Ranked x;
        x.upper = canonical(p.upper);
        x.lower = canonical(p.lower);
        const Ratio u = exactValue(t, x.upper), l = exactValue(t, x.lower);
        x.ratio = {l.num * u.den, l.num * u.den + u.num * l.den};
        const Big m = x.ratio.num * target.den, n = target.num * x.ratio.den;
        x.off = exact::compare(m, n) >= 0 ? m - n : n - m;
        if (wantedTotal) {
            const Ratio s = exact::sum(u, l);
            const Big e = s.num * wantedTotal->den, f = wantedTotal->num * s.den;
            x.totalOff = {exact::compare(e, f) >= 0 ? e - f : f - e, s.den * wantedTotal->den};
        }
        ranked.push_back(std::move(x));
    }
    auto tie = [](const Ranked& x, const Ranked& y) {
        const int px = armParts(x.upper) + armParts(x.lower), py = armParts(y.upper) + armParts(y.lower);
        if (px != py)
            return px - py;
        Net nx {Shape::S4, {x.upper.part[0], x.upper.part[1], x.lower.part[0], x.lower.part[1]}};
        Net ny {Shape::S4, {y.upper.part[0], y.upper.part[1], y.lower.part[0], y.lower.part[1]}};
        if (armParts(x.upper) == 1)
            nx.part[1] = nx.part[0];
        if (armParts(x.lower) == 1)
            nx.part[3] = nx.part[2];
        if (armParts(y.upper) == 1)
            ny.part[1] = ny.part[0];
        if (armParts(y.lower) == 1)
            ny.part[3] = ny.part[2];
        const int dx = distinctParts(nx), dy = distinctParts(ny);
        if (dx != dy)
            return dx - dy;
        const int lx = *std::max_element(nx.part.begin(), nx.part.end()),
                  ly = *std::max_element(ny.part.begin(), ny.part.end());
        if (lx != ly)
            return lx - ly;
        const int u = tieOrder(x.upper, y.upper);
        return u != 0 ? u : tieOrder(x.lower, y.lower);
    };
    std::sort(ranked.begin(), ranked.end(), [&](const Ranked& x, const Ranked& y) {
        int c = exact::compare(x.off * y.ratio.den, y.off * x.ratio.den);
        if (c == 0 && wantedTotal)
            c = exact::compare(x.totalOff, y.totalOff);
        if (c == 0)
            c = tie(x, y);
        return c < 0;
    });
    std::vector<const Ranked*> chosen;
    for (const Ranked& x : ranked) {
        if (chosen.size() == 10)
            break;
        bool same = false;
        for (const Ranked* c : chosen)
            same = same || exact::compare(c->ratio, x.ratio) == 0;
        if (!same)
            chosen.push_back(&x);
    }

    const int ts = t.scale;
    for (const Ranked* x : chosen) {
        DividerAnswer a;
        const Ratio u = exactValue(t, x->upper), l = exactValue(t, x->lower);
        // Each arm against the one that would make the ratio exact with the other arm as it is.
        const Ratio kRatio {target.den - target.num, target.num}; // upper = k × lower
        a.upper = describe(set, x->upper, times(l, kRatio), tolerance);
        a.lower = describe(set, x->lower, over(u, kRatio), tolerance);
        a.uOut = {times(uIn, x->ratio), vScale};
        a.uOutWanted = {times(uIn, target), vScale};
        // The lowest ratio: the lower arm at its lower limit, the upper at its upper; the highest
        // the other way round. The limits' common 1/10000 cancels.
        const Big lo(static_cast<std::uint64_t>(10000 - tolerance)), hi(static_cast<std::uint64_t>(10000 + tolerance));
        const Big ln = l.num * u.den, un = u.num * l.den;
        const Ratio least {ln * lo, ln * lo + un * hi}, most {ln * hi, ln * hi + un * lo};
        a.uOutLow = {times(uIn, least), vScale};
        a.uOutHigh = {times(uIn, most), vScale};
        // The current uIn / (upper + lower) in amperes: counts of 10^vScale volts over counts of
        // 10^ts ohms are counts of 10^(vScale - ts) amperes.
        const Ratio sum = exact::sum(u, l);
        const Ratio current = over(uIn, sum);
        a.current = {current, vScale - ts};
        // Each part's power, in counts of 10^(2 vScale - ts) watts: I² R in a sum, V² / R in a
        // reciprocal sum.
        auto powers = [&](const Net& arm, const Ratio& armValue) {
            std::vector<Quantity> each;
            for (int p = 0; p < armParts(arm); ++p) {
                const Ratio part {t.counts[arm.part[static_cast<std::size_t>(p)]], Big(1)};
                Ratio w;
                if (arm.shape == Shape::P2) {
                    const Ratio v = times(current, armValue);
                    w = over(times(v, v), part);
                } else {
                    w = times(times(current, current), part);
                }
                each.push_back({w, 2 * vScale - ts});
            }
            return each;
        };
        a.powerUpper = powers(x->upper, u);
        a.powerLower = powers(x->lower, l);
        out.answers.push_back(std::move(a));
    }
    return out;
}

} // namespace compose
