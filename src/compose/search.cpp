// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "search.h"

#include "narrowvalue.h"
#include "network.h"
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

// The search is done in doubles; the candidates it keeps are every network whose deviation in
// doubles is within a slack of the best of its count or of the tenth best distinct value. The slack
// (keepSlack, tables.h) is above the doubles' error with a margin, so every network that could rank
// first exactly, or among the ten, is among the candidates; they are then ranked exactly. It is
// kept that small because a small part in parallel with a large one makes whole families of values
// within 1e-12 of each other, and every network inside the slack is valued exactly.
constexpr double inf = std::numeric_limits<double>::infinity();

} // namespace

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
    clusters_ = other.clusters_;
    tenth_ = other.tenth_;
}

void Collector::update()
{
    for (int k = 1; k <= 4; ++k) {
        const double d = std::max(best_[static_cast<std::size_t>(k)], tenth_);
        limit_[static_cast<std::size_t>(k)] = d == inf ? inf : d + keepSlack * (target_ + d);
    }
}

bool Collector::heldBetter(double value, const Net& n)
{
    if (tables_.narrowCounts.empty())
        return false;
    const int count = partCount(n.shape);
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    Held& h = held_[(bits ^ bits >> 17 ^ bits >> 41 ^ static_cast<std::uint64_t>(count)) % held_.size()];
    const Net c = canonical(n);
    const TieKey key = tieKey(c);
    narrow::Value exact = narrow::valueOf(tables_, c);
    if (h.value == value && h.count == count && narrow::equal(h.exact, exact)) {
        if (!(key < h.key))
            return true;
        h.key = key;
        return false;
    }
    h = {value, count, exact, key};
    return false;
}

bool Collector::offerSlow(double value, double dev, const Net& n)
{
    // A network that holds a part of no account is no answer, and its deviation sets no limit.
    if (!everyPartCounts(tables_, n, value, tolerance_) || heldBetter(value, n))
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
    bool known = false;
    for (const Cluster& c : clusters_)
        known = known || std::fabs(c.value - value) <= apartExactly * value;
    if (!known && (clusters_.size() < 10 || dev < tenth_)) {
        if (clusters_.size() == 10) {
            auto worst = std::max_element(
                clusters_.begin(), clusters_.end(), [](const Cluster& a, const Cluster& b) { return a.dev < b.dev; });
            clusters_.erase(worst);
        }
        clusters_.push_back({value, dev});
        if (clusters_.size() == 10) {
            tenth_ = 0;
            for (const Cluster& c : clusters_)
                tenth_ = std::max(tenth_, c.dev);
        }
        changed = true;
    }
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
// exact value only the first in the order of ties can be an answer, so the others go. Networks are
// valued exactly only within runs of doubles that may hold equal values (each step within
// apartExactly); a run is sorted by exact value, then in the order of ties. A run can hold hundreds
// of distinct values (a small part in parallel with each of the gigaohms makes values within 1e-16
// of each other), so it is sorted rather than compared pairwise. Values are made in machine words
// where the set's counts allow it (narrowvalue.h), else in big integers.
template <class ValueOf, class Compare>
void Collector::compactWith(ValueOf valueOf, Compare compare)
{
    for (Candidate& c : pool_)
        c.net = canonical(c.net);
    std::sort(pool_.begin(), pool_.end(), [](const Candidate& a, const Candidate& b) { return a.value < b.value; });
    std::vector<Candidate> kept;
    kept.reserve(pool_.size());
    struct Valued {
        decltype(valueOf(Net {})) value;
        TieKey key;
        std::size_t at;
    };
    std::vector<Valued> run;
    for (std::size_t i = 0; i < pool_.size();) {
        const std::size_t j = nearRunEnd(pool_, i, [](const Candidate& c) { return c.value; });
        if (j == i + 1) {
            kept.push_back(pool_[i]);
            i = j;
            continue;
        }
        run.clear();
        for (std::size_t m = i; m < j; ++m)
            run.push_back({valueOf(pool_[m].net), tieKey(pool_[m].net), m});
        std::sort(run.begin(), run.end(), [&compare](const Valued& a, const Valued& b) {
            const int c = compare(a.value, b.value);
            return c != 0 ? c < 0 : a.key < b.key;
        });
        std::array<bool, 5> countSeen {};
        for (std::size_t m = 0; m < run.size(); ++m) {
            if (m > 0 && compare(run[m - 1].value, run[m].value) != 0)
                countSeen = {};
            const Candidate& c = pool_[run[m].at];
            const std::size_t k = static_cast<std::size_t>(partCount(c.net.shape));
            if (!countSeen[k])
                kept.push_back(c);
            countSeen[k] = true;
        }
        i = j;
    }
    pool_ = std::move(kept);
}

void Collector::compact()
{
    if (!tables_.narrowCounts.empty())
        compactWith([this](const Net& n) { return narrow::valueOf(tables_, n); }, narrow::compare);
    else
        compactWith([this](const Net& n) { return exactValue(tables_, n); },
            [](const exact::Ratio& a, const exact::Ratio& b) { return exact::compare(a, b); });
}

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
    {
    }
    bool stopped() const { return stopped_; }

    // Offers the entries of a table around position j to the collector, up and down while they are
    // within its limit, `net` giving the network's value for an entry's value (increasing).
    template <class NetValue, class MakeNet>
    void scan(const Table& tab, std::size_t j, int count, NetValue net, MakeNet make)
    {
        for (std::size_t i = j; i < tab.size(); ++i) {
            const double v = net(tab[i].value);
            if (!c_.offer(v, count, [&] { return make(tab[i]); }) && v > r_)
                break;
        }
        for (std::size_t i = j; i-- > 0;) {
            const double v = net(tab[i].value);
            if (!c_.offer(v, count, [&] { return make(tab[i]); }) && v < r_)
                break;
        }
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

    // A part and a pair: x + pair or x ∥ pair.
    void three()
    {
        const auto& s = t_.single;
        for (std::size_t i = 0; i < s.size() && !poll(i); ++i) {
            const double x = s[i];
            const std::uint16_t xi = u(i);
            for (const Walk& w : walks) {
                if (partCount(w.shape) != 3)
                    continue;
                const bool sum = w.outer == Join::Sum;
                if (sum ? x > r_ + c_.limit(3) : x < r_ - c_.limit(3))
                    continue;
                const Table& tab = t_.pairsBy(w.pair);
                auto make = [&w, xi](const PairEntry& e) {
                    Net n {w.shape, {}};
                    n.part[static_cast<std::size_t>(w.partAt)] = xi;
                    n.part[static_cast<std::size_t>(w.pairAt[0])] = e.a;
                    n.part[static_cast<std::size_t>(w.pairAt[1])] = e.b;
                    return n;
                };
                if (sum)
                    scan(tab, lowerBound(tab, seriesInverse(r_, x)), 3, [x](double p) { return sumOf(x, p); }, make);
                else
                    scan(tab, lowerBound(tab, parallelInverse(r_, x)), 3,
                        [x](double p) { return reciprocalSumOf(x, p); }, make);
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
        for (std::size_t i = static_cast<std::size_t>(index_); i < a.size(); i += static_cast<std::size_t>(workers_)) {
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
            j = placed ? gallopDown(b, want, j) : lowerBound(b, want);
            placed = true;
            const PairEntry outer = a[i];
            auto make = [outer, shape, outerAt, innerAt](const PairEntry& e) {
                Net n {shape, {}};
                n.part[static_cast<std::size_t>(outerAt[0])] = outer.a;
                n.part[static_cast<std::size_t>(outerAt[1])] = outer.b;
                n.part[static_cast<std::size_t>(innerAt[0])] = e.a;
                n.part[static_cast<std::size_t>(innerAt[1])] = e.b;
                return n;
            };
            if (inSeries)
                scan(
                    b, j, 4, [x](double p) { return sumOf(x, p); }, make);
            else
                scan(
                    b, j, 4, [x](double p) { return reciprocalSumOf(x, p); }, make);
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
                if (outerSeries)
                    scan(
                        tab, j, 4, [&](double p) { return sumOf(inner(p), d); }, make);
                else
                    scan(
                        tab, j, 4, [&](double p) { return reciprocalSumOf(inner(p), d); }, make);
            }
        }
    }

    void four()
    {
        for (const Walk& w : walks) {
            if (partCount(w.shape) != 4)
                continue;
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
    bool stopped_ = false;
};

// The candidates ranked exactly: networks grouped by exact value, the groups ordered by their
// deviation from the target and then by their best network in the order of ties. Exact values are
// made only where the doubles cannot tell, and in machine words where the set allows it.
class Ranking {
public:
    Ranking(const PartTables& t, const Ratio& target, std::vector<Candidate> pool);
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
        double value, dev;          // in doubles, as the search found them
        std::optional<Ratio> exact; // the value, made when first needed
        std::optional<narrow::Value> narrow;
    };
    struct Group {
        Ranked* first;                     // its value; the best network of it overall
        std::array<Ranked*, 5> ofCount {}; // the best of each count
        std::optional<Big> off;            // |value - target| over value.den × target.den
        std::optional<int> side;           // below the target, on it, above it: -1, 0, 1
    };

    void keepNearest(std::vector<Candidate> pool);
    void groupByValue();
    const Ratio& valued(Ranked& k);
    int compareValues(Ranked& a, Ranked& b);
    const Big& offOf(Group& g);
    int sideOf(Group& g);
    int nearer(Group& a, Group& b);

    const PartTables& t_;
    const Ratio& target_;
    double r_; // the target in ohms, as the candidates' doubles are (the exact target counts 10^scale)
    std::vector<Ranked> kept_;
    std::vector<Group> groups_;
};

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
    std::sort(pool.begin(), pool.end(), [](const Candidate& a, const Candidate& b) { return a.dev < b.dev; });
    std::array<double, 5> best;
    best.fill(inf);
    double tenth = inf;
    std::vector<double> distinct;
    for (const Candidate& c : pool) {
        double& b = best[static_cast<std::size_t>(partCount(c.net.shape))];
        b = std::min(b, c.dev);
        if (distinct.size() < 10) {
            bool known = false;
            for (double v : distinct)
                known = known || std::fabs(v - c.value) <= apartExactly * c.value;
            if (!known) {
                distinct.push_back(c.value);
                if (distinct.size() == 10)
                    tenth = c.dev;
            }
        }
    }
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
    auto pool = collect(set, toDouble(request.target), maxParts, SearchOptions {tolerance, foldAt}, stop, progress, stopped);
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
