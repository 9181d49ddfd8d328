// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "search.h"

#include "collector.h"
#include "narrowvalue.h"
#include "network.h"
#include "ranking.h"
#include "searchcore.h"
#include "tables.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <thread>

namespace compose {

namespace {

using exact::Big;
using exact::Ratio;

} // namespace

namespace {

using Table = std::vector<PairEntry>;

// The first index in [0, from] whose value is at least `want`, knowing every index from `from`
// on is: steps back by doubling, then halves.
std::size_t gallopDown(const Table& t, double want, std::size_t from)
{
    if (from == 0 || t[from - 1].value < want)
        return from;
    std::size_t hi = from - 1; // t[hi] >= want
    std::size_t step = 1;
    std::size_t lo = 0;
    while (true) {
        if (hi < step) {
            lo = 0;
            break;
        }
        const std::size_t probe = hi - step;
        if (t[probe].value < want) {
            lo = probe + 1;
            break;
        }
        hi = probe;
        step *= 2;
    }
    return static_cast<std::size_t>(
        std::lower_bound(t.begin() + static_cast<std::ptrdiff_t>(lo), t.begin() + static_cast<std::ptrdiff_t>(hi), want,
            [](const PairEntry& e, double w) { return e.value < w; })
        - t.begin());
}

std::size_t lowerBound(const Table& t, double want)
{
    return static_cast<std::size_t>(std::lower_bound(t.begin(), t.end(), want, [](const PairEntry& e, double w) {
        return e.value < w;
    }) - t.begin());
}

double seriesInverse(double whole, double x) { return whole - x; }
// The y with x ∥ y = whole: infinite when x is not above whole.
double parallelInverse(double whole, double x) { return x > whole ? x * whole / (x - whole) : inf; }

// How the search finds a shape, read from its row: three parts as a part joined to a pair; four as
// a pair joined to a pair, or as a part c joined to a pair and that joined to a part d.
struct Walk {
    Shape shape;
    Join outer = Join::Sum;       // the root's join
    Join inner = Join::Sum;       // ((pair, c), d): the join of c and the pair
    Join pair = Join::Sum;        // the pair's join (pair ⊕ pair: the left pair's)
    Join otherPair = Join::Sum;   // pair ⊕ pair: the right pair's
    bool pairPair = false;        // four parts: a pair joined to a pair
    std::array<int, 2> pairAt {}; // the pair's places (pair ⊕ pair: the left pair's)
    std::array<int, 2> otherAt {};
    int partAt = 0, outerPartAt = 0; // three parts: the part's place; four: c's and d's
};

constexpr Walk walkOf(Shape s)
{
    const ShapeTree& t = treeOf(s);
    Walk w {s};
    const ShapeTree::Node& root = t[t.root];
    w.outer = root.join;
    if (t.parts < 3)
        return w;
    auto pairOf = [&t](int node, Join& join, std::array<int, 2>& at) {
        join = t[node].join;
        at = {t[t[node].left].part, t[t[node].right].part};
    };
    const bool leftLeaf = t[root.left].leaf;
    const int single = leftLeaf ? root.left : root.right, rest = leftLeaf ? root.right : root.left;
    if (t.parts == 3) {
        w.partAt = t[single].part;
        pairOf(rest, w.pair, w.pairAt);
    } else if (!t[root.left].leaf && !t[root.right].leaf) {
        w.pairPair = true;
        pairOf(root.left, w.pair, w.pairAt);
        pairOf(root.right, w.otherPair, w.otherAt);
    } else {
        w.outerPartAt = t[single].part;
        const ShapeTree::Node& inner = t[rest];
        w.inner = inner.join;
        const bool cLeft = t[inner.left].leaf;
        w.partAt = t[cLeft ? inner.left : inner.right].part;
        pairOf(cLeft ? inner.right : inner.left, w.pair, w.pairAt);
    }
    return w;
}

constexpr std::array<Walk, shapeCount> walks = [] {
    std::array<Walk, shapeCount> out {};
    for (int i = 0; i < shapeCount; ++i)
        out[static_cast<std::size_t>(i)] = walkOf(Shape(i));
    return out;
}();

class Worker {
public:
    Worker(const PartTables& t, Collector& c, int index, int workers, const std::atomic<bool>* stop)
        : t_(t)
        , c_(c)
        , index_(index)
        , workers_(workers)
        , stop_(stop)
        , r_(c.target())
        , f_(c.tolerance() / 100000.0)
    {
        // A pair a ⊕ b (a <= b) counts when b / a is at most 10 / tolerance - 1 in a sum, 10 /
        // tolerance in a reciprocal sum (taking a out moves a + b by a, a ∥ b by b / a of itself).
        // A network is moved by taking a part out no more, relatively, than the join that held it,
        // so a pair that does not count makes no answer. The bound is widened by a margin for the
        // rounding; the exact rule decides near it.
        maxSpread_[0] = static_cast<float>((1 / f_ - 1) * (1 + 1e-6));
        maxSpread_[1] = static_cast<float>(1 / f_ * (1 + 1e-6));
    }
    bool stopped() const { return stopped_; }

    // Offers the entries of a table around position j to the collector, up and down while they are
    // within its limit, `net` giving the network's value for an entry's value (increasing).
    // `idle(entry)`: the entry's pair surely holds a part that does not count in the whole.
    // Only entries from `low` to `high` are visited: outside them no network counts every part.
    template <class NetValue, class MakeNet, class Idle = bool (*)(const PairEntry&)>
    void scan(
        const Table& tab, std::size_t j, int count, NetValue net, MakeNet make,
        Idle idle = [](const PairEntry&) { return false; }, double low = 0, double high = inf)
    {
        const float most = maxSpreadOf(tab);
        // The range is searched for only when j lies outside it: most scans start inside, and a
        // search of a large table costs more than the scan.
        const std::size_t up = j < tab.size() && tab[j].value < low ? lowerBound(tab, low) : j;
        const std::size_t down = j > 0 && tab[j - 1].value >= high ? lowerBound(tab, high) : j;
        // The limit first: most entries met are beyond it, and then whether the pair counts is
        // not asked.
        for (std::size_t i = up; i < tab.size() && tab[i].value < high; ++i) {
            const double v = net(tab[i].value);
            if (!c_.within(v, count)) {
                if (v > r_)
                    break;
                continue;
            }
            if (tab[i].spread <= most && !idle(tab[i]))
                c_.offer(v, count, [&] { return make(tab[i]); });
        }
        for (std::size_t i = down; i-- > 0 && tab[i].value >= low;) {
            const double v = net(tab[i].value);
            if (!c_.within(v, count)) {
                if (v < r_)
                    break;
                continue;
            }
            if (tab[i].spread <= most && !idle(tab[i]))
                c_.offer(v, count, [&] { return make(tab[i]); });
        }
    }

    float maxSpreadOf(const Table& tab) const { return &tab == &t_.sums ? maxSpread_[0] : maxSpread_[1]; }

    // The least a pair's value moves when one of its parts is taken out: a + b by the smaller part,
    // a ∥ b (opened at the larger) to the smaller, by p × a / b.
    double leastMove(const Table& tab, const PairEntry& e) const
    {
        return &tab == &t_.sums ? e.value / (1.0 + e.spread) : e.value / e.spread;
    }

    // Whether taking a part of the pair `e` out of x ⊕ p (p its value) moves that join by less than
    // a tenth of the tolerance of itself: then no network holding the join counts every part, as a
    // network moves, relatively, no more than a join inside it. In x + p the join moves by p's
    // least move m; in x ∥ p by at most x m / (p (x + p - m)) of itself (p falling by m; rising by
    // m moves it less). The margin covers the rounding of the pair's spread; the exact rule decides
    // near the bound.
    bool pairIdleIn(const Table& tab, const PairEntry& e, double x, Join join) const
    {
        const double m = leastMove(tab, e);
        if (join == Join::Sum)
            return m < (x + e.value) * f_ * (1 - 1e-6);
        return x * m < e.value * f_ * (x + e.value - m) * (1 - 1e-6);
    }

    bool poll(std::size_t i)
    {
        if ((i & 63) == 0 && stop_ && stop_->load(std::memory_order_relaxed))
            stopped_ = true;
        return stopped_;
    }

    void one()
    {
        const auto& s = t_.single;
        const std::size_t j = static_cast<std::size_t>(std::lower_bound(s.begin(), s.end(), r_) - s.begin());
        for (std::size_t i = j; i < s.size(); ++i)
            if (!c_.offer(s[i], 1, [&] { return Net {Shape::One, {u(i), 0, 0, 0}}; }))
                break;
        for (std::size_t i = j; i-- > 0;)
            if (!c_.offer(s[i], 1, [&] { return Net {Shape::One, {u(i), 0, 0, 0}}; }))
                break;
    }

    void two()
    {
        for (const Shape shape : {Shape::S2, Shape::P2}) {
            const Table& tab = t_.pairsBy(treeOf(shape)[treeOf(shape).root].join);
            scan(
                tab, lowerBound(tab, r_), 2, [](double v) { return v; },
                [shape](const PairEntry& e) {
                    return Net {shape, {e.a, e.b, 0, 0}};
                });
        }
    }

    // A part and a pair: x + pair or x ∥ pair. A count's limit stays open until its first answer,
    // and x far from the target on the wrong side (x ∥ p below it) makes values within it with
    // most of the table: each shape takes first the x from the target outwards on the side where
    // they can make it (up from it in a reciprocal sum, down in a sum), which brings the limit near
    // it at once, then the others. The order of the walk does not change what is kept.
    void three()
    {
        const auto& s = t_.single;
        const std::size_t split = static_cast<std::size_t>(std::lower_bound(s.begin(), s.end(), r_) - s.begin());
        for (const Walk& w : walks) {
            if (partCount(w.shape) != 3)
                continue;
            const bool sum = w.outer == Join::Sum;
            std::size_t polled = 0;
            auto walkPart = [&](std::size_t i) {
                if (poll(polled++))
                    return;
                const double x = s[i];
                const std::uint16_t xi = u(i);
                if (sum ? x > r_ + c_.limit(3) : x < r_ - c_.limit(3))
                    return;
                // x that cannot count, as d in partPartPair.
                if (sum ? x < (r_ - c_.limit(3)) * f_ * (1 - 1e-9)
                        : x > (r_ + c_.limit(3)) * (1 + f_) / f_ * (1 + 1e-9))
                    return;
                const Table& tab = t_.pairsBy(w.pair);
                auto make = [&w, xi](const PairEntry& e) {
                    Net n {w.shape, {}};
                    n.part[static_cast<std::size_t>(w.partAt)] = xi;
                    n.part[static_cast<std::size_t>(w.pairAt[0])] = e.a;
                    n.part[static_cast<std::size_t>(w.pairAt[1])] = e.b;
                    return n;
                };
                // x counts in x + p only while p <= x / f - x, in x ∥ p while p >= f x, and p in x ∥ p
                // while p <= x / f; the pair's parts count only where the pair moves the whole enough.
                auto idle = [&](const PairEntry& e) { return pairIdleIn(tab, e, x, w.outer); };
                if (sum)
                    scan(
                        tab, lowerBound(tab, seriesInverse(r_, x)), 3, [x](double p) { return sumOf(x, p); }, make,
                        idle, 0, (x / f_ - x) * (1 + 1e-9));
                else
                    scan(
                        tab, lowerBound(tab, parallelInverse(r_, x)), 3,
                        [x](double p) { return reciprocalSumOf(x, p); }, make, idle, f_ * x * (1 - 1e-9),
                        x / f_ * (1 + 1e-9));
            };
            if (sum) {
                for (std::size_t i = split; i-- > 0 && !stopped_;)
                    walkPart(i);
                for (std::size_t i = split; i < s.size() && !stopped_; ++i)
                    walkPart(i);
            } else {
                for (std::size_t i = split; i < s.size() && !stopped_; ++i)
                    walkPart(i);
                for (std::size_t i = split; i-- > 0 && !stopped_;)
                    walkPart(i);
            }
        }
    }

    // A pair joined to a pair, outer pairs from `a` ascending, the wanted inner value falling, so
    // one pointer walks `b` down once. `same`: both tables are one, and the outer pair is the
    // smaller (in series) or the one not above twice the target (in parallel).
    void pairs(const Table& a, const Table& b, bool inSeries, bool same, Shape shape, std::array<int, 2> outerAt,
        std::array<int, 2> innerAt)
    {
        std::size_t j = b.size();
        bool placed = false;
        double nearFor = -1; // the limit firstNear was found for
        std::size_t firstNear = 0;
        // The outer pairs below where the loop would pass over them at once: in a reciprocal sum
        // below r - lim, in a sum those whose least move (at most their value) is below (r - lim) f.
        // The limit only falls, so they stay passed over.
        const double lim0 = c_.limit(4);
        const std::size_t start = lowerBound(a, inSeries ? (r_ - lim0) * f_ * (1 - 1e-6) : r_ - lim0);
        const std::size_t stride = static_cast<std::size_t>(workers_);
        for (std::size_t i = start + (static_cast<std::size_t>(index_) + stride - start % stride) % stride;
             i < a.size(); i += stride) {
            if (poll(i / static_cast<std::size_t>(workers_)))
                return;
            const double x = a[i].value;
            const double lim = c_.limit(4);
            double want = 0;
            if (inSeries) {
                if (x > (same ? (r_ + lim) / 2 : r_ + lim))
                    break;
                want = seriesInverse(r_, x);
            } else {
                if (x < r_ - lim)
                    continue;
                if (same && x > 2 * (r_ + lim))
                    break;
                want = parallelInverse(r_, x);
                if (!same) {
                    // x ∥ p within the limit needs r - lim <= p <= the p with x ∥ p = r + lim, a
                    // bound that falls as x grows: once no entry lies between the two, none will.
                    if (lim != nearFor) {
                        firstNear = lowerBound(b, r_ - lim - keepSlack * r_);
                        nearFor = lim;
                    }
                    if (firstNear == b.size() || b[firstNear].value > parallelInverse(r_ + lim + keepSlack * r_, x))
                        break;
                }
            }
            const PairEntry outer = a[i];
            if (outer.spread > maxSpreadOf(a))
                continue;
            // In a sum the whole moves as the pair does: a pair that moves by less than a tenth of
            // the tolerance of the whole makes no answer.
            if (inSeries && leastMove(a, outer) < (r_ - lim) * f_ * (1 - 1e-6))
                continue;
            // The pointer is placed for the outer pairs that may count alone: the wanted value only
            // falls, so it stays valid over those passed.
            j = placed ? gallopDown(b, want, j) : lowerBound(b, want);
            placed = true;
            auto make = [outer, shape, outerAt, innerAt](const PairEntry& e) {
                Net n {shape, {}};
                n.part[static_cast<std::size_t>(outerAt[0])] = outer.a;
                n.part[static_cast<std::size_t>(outerAt[1])] = outer.b;
                n.part[static_cast<std::size_t>(innerAt[0])] = e.a;
                n.part[static_cast<std::size_t>(innerAt[1])] = e.b;
                return n;
            };
            // The same for the inner pair; in a reciprocal sum x ∥ p moves by at most
            // x² Δ / ((x + p)(x + p - Δ)) when p moves by Δ, below V × f when x Δ < p f (x + p - Δ).
            const double floorMove = (r_ - lim) * f_ * (1 - 1e-6);
            // In x + p, x's least move m must reach (x + p) f: p <= m / f - x; p's own least move is at
            // most p, so p >= x f / (1 - f).
            if (inSeries)
                scan(
                    b, j, 4, [x](double p) { return sumOf(x, p); }, make,
                    [&](const PairEntry& e) { return leastMove(b, e) < floorMove; }, x * f_ / (1 - f_) * (1 - 1e-9),
                    (leastMove(a, outer) / f_ - x) * (1 + 1e-9));
            // In x ∥ p taking a part of p out moves the whole by less than x / p of itself, and a
            // part of x by less than p / x: both count only with f x <= p <= x / f.
            else
                scan(
                    b, j, 4, [x](double p) { return reciprocalSumOf(x, p); }, make,
                    [&](const PairEntry& e) {
                        const double move = leastMove(b, e);
                        return x * move < e.value * f_ * (x + e.value - move) * (1 - 1e-6);
                    },
                    x * f_ * (1 - 1e-9), x / f_ * (1 + 1e-9));
        }
    }

    // A part d outside, a part c inside and a pair: the inner network I (joined to d) is c joined to
    // the pair. `outerSeries`: net = I + d, else I ∥ d; `innerSeries`: I = c + pair, else c ∥ pair;
    // `seriesPairs`: the pair is in series, else in parallel. `symmetric`: c and the pair's parts
    // are interchangeable (all in series or all in parallel), so c is taken as the largest (in
    // series) or the smallest (in parallel) of the three.
    void partPartPair(const Walk& w)
    {
        const bool outerSeries = w.outer == Join::Sum, innerSeries = w.inner == Join::Sum;
        const bool symmetric = w.inner == w.pair;
        const auto& s = t_.single;
        const Table& tab = t_.pairsBy(w.pair);
        for (std::size_t di = static_cast<std::size_t>(index_); di < s.size();
             di += static_cast<std::size_t>(workers_)) {
            if (poll(di / static_cast<std::size_t>(workers_)))
                return;
            const double d = s[di];
            const double lim = c_.limit(4);
            // The range of the inner network that keeps the whole within the limit.
            double lo = 0, hi = inf, want = 0;
            // d that cannot count: in a sum, below a tenth of the tolerance of the whole; in a
            // reciprocal sum, above the whole over it (taking d out moves I ∥ d by I / d of itself).
            if (outerSeries ? d < (r_ - lim) * f_ * (1 - 1e-9) : d > (r_ + lim) * (1 + f_) / f_ * (1 + 1e-9))
                continue;
            if (outerSeries) {
                if (d > r_ + lim)
                    break;
                lo = std::max(0.0, r_ - lim - d);
                hi = r_ + lim - d;
                want = r_ - d;
            } else {
                if (d < r_ - lim)
                    continue;
                lo = r_ - lim <= 0 ? 0 : parallelInverse(r_ - lim, d);
                hi = parallelInverse(r_ + lim, d);
                want = parallelInverse(r_, d);
            }
            // Where I and d both count in their join: in I + d each at least f of the whole, in I ∥ d
            // each at least f of the other (opening I moves the whole by d / I of itself, opening d
            // by I / d).
            const double countLo = (outerSeries ? d * f_ / (1 - f_) : d * f_) * (1 - 1e-9);
            const double countHi = (outerSeries ? d * (1 - f_) / f_ : d / f_) * (1 + 1e-9);
            lo = std::max(lo, countLo);
            hi = std::min(hi, countHi);
            if (lo > hi)
                continue;
            // c's range: in series c < I (and c >= I / 3 when c is the largest of three); in
            // parallel c > I (and c <= 3 I when c is the smallest of three).
            double cLo = 0, cHi = inf;
            if (innerSeries) {
                cHi = hi;
                cLo = symmetric ? lo / 3 : 0;
            } else {
                cLo = lo;
                cHi = symmetric ? 3 * hi : inf;
            }
            std::size_t ci = static_cast<std::size_t>(std::lower_bound(s.begin(), s.end(), cLo) - s.begin());
            std::size_t j = tab.size();
            bool placed = false;
            const std::uint16_t dIndex = u(di);
            // c ∥ pair within [lo, hi] needs lo <= pair <= the pair with c ∥ pair = hi, a bound that
            // falls as c grows: once no entry lies between the two, none will.
            const std::size_t firstNear = innerSeries ? 0 : lowerBound(tab, lo - keepSlack * r_);
            for (; ci < s.size() && s[ci] <= cHi; ++ci) {
                const double c = s[ci];
                if (!innerSeries
                    && (firstNear == tab.size() || tab[firstNear].value > parallelInverse(hi + keepSlack * r_, c)))
                    break;
                // A network moves, relatively, no more than the join that held the part taken out,
                // so c and the pair must count in the inner join. In c + p taking c out moves it by
                // c / (c + p) of itself and a part of p (its least move at most p) by at most
                // p / (c + p); in c ∥ p c by p / c, a part of p (a series pair falls by at most
                // half, a parallel one rises) by less than c / p. Outside these no entry counts.
                // And I within the range where it and d count.
                double pLo = (innerSeries ? c * f_ / (1 - f_) : c * f_) * (1 - 1e-9);
                double pHi = (innerSeries ? c * (1 - f_) / f_ : c / f_) * (1 + 1e-9);
                pLo = std::max(pLo, innerSeries ? countLo - c : parallelInverse(countLo, c));
                pHi = std::min(pHi, innerSeries ? countHi - c : parallelInverse(countHi, c));
                // No pair both counts and brings I within [lo, hi] (widened for the rounding): c is
                // passed over before the pointer is placed (the wanted pair only falls as c grows,
                // so the pointer stays valid).
                const double iLo = lo * (1 - 1e-9), iHi = hi * (1 + 1e-9);
                if ((innerSeries ? iHi - c : parallelInverse(iHi, c)) < pLo
                    || (innerSeries ? iLo - c : parallelInverse(iLo, c)) > pHi)
                    continue;
                double pairWant = 0;
                if (innerSeries)
                    pairWant = want == inf ? inf : want - c;
                else
                    pairWant = want <= 0 ? -inf : parallelInverse(want, c);
                j = placed ? gallopDown(tab, pairWant, j) : lowerBound(tab, pairWant);
                placed = true;
                const std::uint16_t cIndex = u(ci);
                auto make = [&w, cIndex, dIndex](const PairEntry& e) {
                    Net n {w.shape, {}};
                    n.part[static_cast<std::size_t>(w.pairAt[0])] = e.a;
                    n.part[static_cast<std::size_t>(w.pairAt[1])] = e.b;
                    n.part[static_cast<std::size_t>(w.partAt)] = cIndex;
                    n.part[static_cast<std::size_t>(w.outerPartAt)] = dIndex;
                    return n;
                };
                auto inner = [innerSeries, c](double p) { return innerSeries ? sumOf(c, p) : reciprocalSumOf(c, p); };
                // The pair's parts must count in the inner join as well.
                auto idle = [&](const PairEntry& e) { return pairIdleIn(tab, e, c, w.inner); };
                if (outerSeries)
                    scan(
                        tab, j, 4, [&](double p) { return sumOf(inner(p), d); }, make, idle, pLo, pHi);
                else
                    scan(
                        tab, j, 4, [&](double p) { return reciprocalSumOf(inner(p), d); }, make, idle, pLo, pHi);
            }
        }
    }

    void four()
    {
        // a‖b‖(c‖d) after (a+b)‖(c+d) and (a‖b)+(c‖d): below a small target every pair of its walk
        // makes values within the limit until a near network of four is known (the only one met
        // before may be a sum of four, far above), and those two find near ones cheaply. The order
        // of the walks does not change what is kept: a limit only falls, and what is within the
        // last one was within every one before.
        for (const Shape shape : {Shape::S4, Shape::P_SS, Shape::S_PP, Shape::P4, Shape::S2_P, Shape::P_S3, Shape::P2_S,
                 Shape::S_P3, Shape::S_PS, Shape::P_SP}) {
            const Walk& w = walks[static_cast<std::size_t>(shape)];
            if (!w.pairPair) {
                partPartPair(w);
                continue;
            }
            const Table& left = t_.pairsBy(w.pair);
            const Table& right = t_.pairsBy(w.otherPair);
            const bool inSeries = w.outer == Join::Sum;
            // Pairs of unlike joins in a reciprocal sum: either may be the outer one; the table with
            // fewer entries above the target is walked (both workers choose alike).
            if (!inSeries && w.pair != w.otherPair
                && right.size() - lowerBound(right, r_) < left.size() - lowerBound(left, r_))
                pairs(right, left, inSeries, false, w.shape, w.otherAt, w.pairAt);
            else
                pairs(left, right, inSeries, w.pair == w.otherPair, w.shape, w.pairAt, w.otherAt);
        }
    }

private:
    static std::uint16_t u(std::size_t i) { return static_cast<std::uint16_t>(i); }

    const PartTables& t_;
    Collector& c_;
    int index_, workers_;
    const std::atomic<bool>* stop_;
    double r_;
    double f_; // a tenth of the tolerance
    std::array<float, 2> maxSpread_ {};
    bool stopped_ = false;
};

} // namespace

std::vector<Candidate> collect(const PartSet& set, double target, int maxParts, const SearchOptions& options,
    const std::atomic<bool>* stop, const std::function<void(long long, long long)>& progress, bool& stopped)
{
    const PartTables& t = set.tables();
    Collector first(t, target, options);
    Worker w0(t, first, 0, 1, stop);
    const long long total = maxParts + (maxParts == 4 ? 8 : 0);
    auto report = [&](long long done) {
        if (progress)
            progress(done, total);
    };
    w0.one();
    report(1);
    if (maxParts >= 2) {
        w0.two();
        report(2);
    }
    if (maxParts >= 3) {
        w0.three();
        report(3);
    }
    std::vector<Candidate> pool = std::move(first.pool());
    if (maxParts >= 4 && !w0.stopped()) {
        Collector a(t, target, options), b(t, target, options);
        a.seedFrom(first);
        b.seedFrom(first);
        Worker wa(t, a, 0, 2, stop), wb(t, b, 1, 2, stop);
        std::thread helper([&wb] { wb.four(); });
        wa.four();
        helper.join();
        report(total);
        pool.insert(pool.end(), a.pool().begin(), a.pool().end());
        pool.insert(pool.end(), b.pool().begin(), b.pool().end());
        stopped = wa.stopped() || wb.stopped();
    }
    stopped = stopped || w0.stopped();
    return pool;
}

std::vector<Net> rankExactly(
    const PartSet& set, std::vector<Candidate> pool, const Ratio& target, int maxParts, std::vector<Net>& bestPerCount)
{
    Ranking ranking(set.tables(), target, std::move(pool));
    bestPerCount.clear();
    for (int k = 1; k <= maxParts; ++k)
        bestPerCount.push_back(ranking.bestOf(k));
    return ranking.ten();
}

Result search(const PartSet& set, const Request& request, const std::atomic<bool>* stop,
    const std::function<void(long long done, long long total)>& progress)
{
    return search(set, request, SearchOptions {}.foldAt, stop, progress);
}

Result search(const PartSet& set, const Request& request, std::size_t foldAt, const std::atomic<bool>* stop,
    const std::function<void(long long done, long long total)>& progress)
{
    Result out;
    const PartTables& t = set.tables();
    const int maxParts = std::clamp(request.maxParts, 1, 4);
    const int tolerance
        = request.toleranceHundredths > 0 ? std::min(request.toleranceHundredths, 9999) : set.toleranceHundredths();
    if (request.target.isZero()) {
        out.refusal = Refusal::Zero;
        return out;
    }
    const int scale = std::min(t.scale, request.target.exponent);
    // What the set can make at all: from every part of the smallest in a reciprocal sum to every part
    // of the largest in a sum.
    {
        const Ratio smallest {t.counts.front(), Big(static_cast<std::uint64_t>(maxParts))};
        Ratio largest {t.counts.back(), Big(1)};
        largest.num.mulSmall(static_cast<std::uint32_t>(maxParts));
        auto scaledTarget = Ratio {exact::scaled(request.target, scale), Big::pow10(t.scale - scale)};
        if (exact::compare(scaledTarget, smallest) < 0) {
            out.refusal = Refusal::BelowReach;
            out.reach = {smallest, t.scale};
            out.reachPart = set.values().front();
            out.reachJoin = Join::ReciprocalSum;
        } else if (exact::compare(scaledTarget, largest) > 0) {
            out.refusal = Refusal::AboveReach;
            out.reach = {largest, t.scale};
            out.reachPart = set.values().back();
            out.reachJoin = Join::Sum;
        }
        out.reachCount = maxParts;
        if (out.refusal != Refusal::None)
            return out;
    }
    bool stopped = false;
    auto pool
        = collect(set, toDouble(request.target), maxParts, SearchOptions {tolerance, foldAt}, stop, progress, stopped);
    if (stopped) {
        out.stopped = true;
        return out;
    }
    // The target as a ratio over the set's scale: exact even when it has more decimals than the parts.
    const Ratio exactTarget {exact::scaled(request.target, scale), Big::pow10(t.scale - scale)};
    std::vector<Net> perCount;
    const std::vector<Net> ten = rankExactly(set, std::move(pool), exactTarget, maxParts, perCount);
    // The best of a count is often one of the ten as well: each network is written once.
    std::vector<std::pair<TieKey, std::size_t>> written;
    auto answer = [&](const Net& n) {
        const TieKey key = tieKey(n);
        for (const auto& [k, at] : written)
            if (k == key)
                return at < out.bestPerCount.size() ? out.bestPerCount[at] : out.bestTen[at - out.bestPerCount.size()];
        written.push_back({key, out.bestPerCount.size() + out.bestTen.size()});
        return describe(set, n, exactTarget, tolerance);
    };
    for (const Net& n : perCount)
        out.bestPerCount.push_back(answer(n));
    for (const Net& n : ten)
        out.bestTen.push_back(answer(n));
    return out;
}

} // namespace compose
