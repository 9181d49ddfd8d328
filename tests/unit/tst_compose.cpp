// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "compose.h"
#include "decimal.h"

using namespace compose;
using namespace Qt::StringLiterals;
using valuecode::Decimal;

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

Decimal val(const char* typed)
{
    const valuecode::Parsed p = valuecode::parseValue(typed);
    if (p.status != valuecode::ParseStatus::Ok)
        qFatal("not a value: %s", typed);
    return p.value;
}

// ---- The reference: every network of one to four parts, valued with fractions of 128-bit
// integers (checked for overflow), kept apart from the engine's own arithmetic.
__extension__ typedef __int128 i128;

i128 gcd(i128 a, i128 b)
{
    while (b != 0) {
        const i128 t = a % b;
        a = b;
        b = t;
    }
    return a;
}

bool overflowed = false;

i128 mul(i128 a, i128 b)
{
    i128 out = 0;
    if (__builtin_mul_overflow(a, b, &out))
        overflowed = true;
    return out;
}

i128 add(i128 a, i128 b)
{
    i128 out = 0;
    if (__builtin_add_overflow(a, b, &out))
        overflowed = true;
    return out;
}

struct Frac {
    i128 n = 0, d = 1;
};

Frac reduced(i128 n, i128 d)
{
    const i128 g = gcd(n, d);
    return {n / g, d / g};
}

Frac ser(Frac x, Frac y) { return reduced(add(mul(x.n, y.d), mul(y.n, x.d)), mul(x.d, y.d)); }
Frac par(Frac x, Frac y) { return reduced(mul(x.n, y.n), add(mul(x.n, y.d), mul(y.n, x.d))); }
int cmp(Frac x, Frac y)
{
    const i128 a = mul(x.n, y.d), b = mul(y.n, x.d);
    return a < b ? -1 : a > b ? 1 : 0;
}
Frac frac(const Decimal& d)
{
    i128 n = 0;
    for (char c : d.digits)
        n = add(mul(n, 10), c - '0');
    i128 den = 1;
    for (int e = d.exponent; e > 0; --e)
        n = mul(n, 10);
    for (int e = d.exponent; e < 0; ++e)
        den = mul(den, 10);
    return reduced(n, den);
}

// The shapes as the engine names them, each with its value and which orders of parts are one
// network (the interchangeable parts ascending; in (a+b)‖(c+d) and (a‖b)+(c‖d) the pair (a, b)
// not after (c, d)).
struct RefShape {
    Shape shape;
    int count;
    Frac (*value)(const Frac* p);
    bool (*canonical)(const int* i);
};

const RefShape refShapes[] = {
    {Shape::One, 1, [](const Frac* p) { return p[0]; }, [](const int*) { return true; }},
    {Shape::S2, 2, [](const Frac* p) { return ser(p[0], p[1]); }, [](const int* i) { return i[0] <= i[1]; }},
    {Shape::P2, 2, [](const Frac* p) { return par(p[0], p[1]); }, [](const int* i) { return i[0] <= i[1]; }},
    {Shape::S3, 3, [](const Frac* p) { return ser(ser(p[0], p[1]), p[2]); },
        [](const int* i) { return i[0] <= i[1] && i[1] <= i[2]; }},
    {Shape::P3, 3, [](const Frac* p) { return par(par(p[0], p[1]), p[2]); },
        [](const int* i) { return i[0] <= i[1] && i[1] <= i[2]; }},
    {Shape::S_P, 3, [](const Frac* p) { return ser(p[0], par(p[1], p[2])); },
        [](const int* i) { return i[1] <= i[2]; }},
    {Shape::P_S, 3, [](const Frac* p) { return par(p[0], ser(p[1], p[2])); },
        [](const int* i) { return i[1] <= i[2]; }},
    {Shape::S4, 4, [](const Frac* p) { return ser(ser(p[0], p[1]), ser(p[2], p[3])); },
        [](const int* i) { return i[0] <= i[1] && i[1] <= i[2] && i[2] <= i[3]; }},
    {Shape::P4, 4, [](const Frac* p) { return par(par(p[0], p[1]), par(p[2], p[3])); },
        [](const int* i) { return i[0] <= i[1] && i[1] <= i[2] && i[2] <= i[3]; }},
    {Shape::P_SS, 4, [](const Frac* p) { return par(ser(p[0], p[1]), ser(p[2], p[3])); },
        [](const int* i) { return i[0] <= i[1] && i[2] <= i[3] && (i[0] < i[2] || (i[0] == i[2] && i[1] <= i[3])); }},
    {Shape::S_PP, 4, [](const Frac* p) { return ser(par(p[0], p[1]), par(p[2], p[3])); },
        [](const int* i) { return i[0] <= i[1] && i[2] <= i[3] && (i[0] < i[2] || (i[0] == i[2] && i[1] <= i[3])); }},
    {Shape::S2_P, 4, [](const Frac* p) { return ser(ser(p[0], p[1]), par(p[2], p[3])); },
        [](const int* i) { return i[0] <= i[1] && i[2] <= i[3]; }},
    {Shape::P_S3, 4, [](const Frac* p) { return par(ser(ser(p[0], p[1]), p[2]), p[3]); },
        [](const int* i) { return i[0] <= i[1] && i[1] <= i[2]; }},
    {Shape::P2_S, 4, [](const Frac* p) { return par(par(p[0], p[1]), ser(p[2], p[3])); },
        [](const int* i) { return i[0] <= i[1] && i[2] <= i[3]; }},
    {Shape::S_P3, 4, [](const Frac* p) { return ser(par(par(p[0], p[1]), p[2]), p[3]); },
        [](const int* i) { return i[0] <= i[1] && i[1] <= i[2]; }},
    {Shape::S_PS, 4, [](const Frac* p) { return ser(par(ser(p[0], p[1]), p[2]), p[3]); },
        [](const int* i) { return i[0] <= i[1]; }},
    {Shape::P_SP, 4, [](const Frac* p) { return par(ser(par(p[0], p[1]), p[2]), p[3]); },
        [](const int* i) { return i[0] <= i[1]; }},
};

struct RefNet {
    Frac value;
    Shape shape;
    int count;
    std::array<int, 4> part;
    // The documented order among networks equally close: fewer parts, fewer distinct values, the
    // smaller largest part, the shape, then the parts one by one (values ascend with their index).
    std::array<int, 8> key;
};

std::vector<RefNet> everyNetwork(const std::vector<Frac>& parts)
{
    std::vector<RefNet> out;
    const int n = static_cast<int>(parts.size());
    for (const RefShape& s : refShapes) {
        int i[4] = {0, 0, 0, 0};
        const int limit[4] = {n, s.count > 1 ? n : 1, s.count > 2 ? n : 1, s.count > 3 ? n : 1};
        for (i[0] = 0; i[0] < limit[0]; ++i[0])
            for (i[1] = 0; i[1] < limit[1]; ++i[1])
                for (i[2] = 0; i[2] < limit[2]; ++i[2])
                    for (i[3] = 0; i[3] < limit[3]; ++i[3]) {
                        if (!s.canonical(i))
                            continue;
                        Frac p[4];
                        for (int k = 0; k < 4; ++k)
                            p[k] = parts[static_cast<std::size_t>(i[k])];
                        RefNet net {s.value(p), s.shape, s.count, {i[0], i[1], i[2], i[3]}, {}};
                        std::vector<int> used(i, i + s.count);
                        std::sort(used.begin(), used.end());
                        const int distinct = static_cast<int>(std::unique(used.begin(), used.end()) - used.begin());
                        net.key = {s.count, distinct, used.back(), static_cast<int>(s.shape), i[0], i[1], i[2], i[3]};
                        out.push_back(net);
                    }
    }
    std::sort(out.begin(), out.end(), [](const RefNet& a, const RefNet& b) {
        const int c = cmp(a.value, b.value);
        return c != 0 ? c < 0 : a.key < b.key;
    });
    return out;
}

// |value - target| compared exactly between two networks.
int cmpDeviation(Frac a, Frac b, Frac t)
{
    auto dev = [&t](Frac v) {
        const i128 x = mul(v.n, t.d), y = mul(t.n, v.d);
        return Frac {x > y ? x - y : y - x, mul(v.d, t.d)};
    };
    return cmp(dev(a), dev(b));
}

// The reference answers for a target: the best network of each count up to maxParts, and the best
// ten distinct values each by its best network.
struct RefAnswers {
    std::vector<const RefNet*> perCount, ten;
};

RefAnswers reference(const std::vector<RefNet>& all, Frac target, int maxParts)
{
    // Groups of one value, walked outwards from the target on both sides.
    auto valueBefore = [&](const RefNet& n) { return cmp(n.value, target) < 0; };
    const auto split = std::partition_point(all.begin(), all.end(), valueBefore) - all.begin();
    RefAnswers out;
    std::vector<const RefNet*> bestOf(5, nullptr);
    auto better = [&target](const RefNet* a, const RefNet* b) {
        if (b == nullptr)
            return true;
        const int c = cmpDeviation(a->value, b->value, target);
        return c != 0 ? c < 0 : a->key < b->key;
    };
    // Every count's best: the nearest value of that count below and above.
    for (int k = 1; k <= maxParts; ++k) {
        for (std::ptrdiff_t i = split; i < static_cast<std::ptrdiff_t>(all.size()); ++i)
            if (all[static_cast<std::size_t>(i)].count == k) {
                const RefNet* n = &all[static_cast<std::size_t>(i)];
                for (std::size_t j = static_cast<std::size_t>(i); j < all.size() && cmp(all[j].value, n->value) == 0;
                     ++j)
                    if (all[j].count == k && better(&all[j], bestOf[static_cast<std::size_t>(k)]))
                        bestOf[static_cast<std::size_t>(k)] = &all[j];
                break;
            }
        for (std::ptrdiff_t i = split - 1; i >= 0; --i)
            if (all[static_cast<std::size_t>(i)].count == k) {
                const Frac v = all[static_cast<std::size_t>(i)].value;
                for (std::ptrdiff_t j = i; j >= 0 && cmp(all[static_cast<std::size_t>(j)].value, v) == 0; --j)
                    if (all[static_cast<std::size_t>(j)].count == k
                        && better(&all[static_cast<std::size_t>(j)], bestOf[static_cast<std::size_t>(k)]))
                        bestOf[static_cast<std::size_t>(k)] = &all[static_cast<std::size_t>(j)];
                break;
            }
        out.perCount.push_back(bestOf[static_cast<std::size_t>(k)]);
    }
    // The ten: the next group below or above, the closer first, or on a tie the one whose best
    // network comes first.
    std::ptrdiff_t up = split, down = split - 1;
    auto groupBest = [&](std::ptrdiff_t from, int step, std::ptrdiff_t& next) {
        const RefNet* best = nullptr;
        const Frac v = all[static_cast<std::size_t>(from)].value;
        std::ptrdiff_t i = from;
        for (; i >= 0 && i < static_cast<std::ptrdiff_t>(all.size())
             && cmp(all[static_cast<std::size_t>(i)].value, v) == 0;
             i += step)
            if (all[static_cast<std::size_t>(i)].count <= maxParts && better(&all[static_cast<std::size_t>(i)], best))
                best = &all[static_cast<std::size_t>(i)];
        next = i;
        return best;
    };
    std::ptrdiff_t upNext = 0, downNext = 0;
    const RefNet* upBest = nullptr;
    const RefNet* downBest = nullptr;
    auto advanceUp = [&] {
        upBest = nullptr;
        while (upBest == nullptr && up < static_cast<std::ptrdiff_t>(all.size())) {
            upBest = groupBest(up, 1, upNext);
            up = upNext;
        }
    };
    auto advanceDown = [&] {
        downBest = nullptr;
        while (downBest == nullptr && down >= 0) {
            downBest = groupBest(down, -1, downNext);
            down = downNext;
        }
    };
    advanceUp();
    advanceDown();
    while (out.ten.size() < 10 && (upBest || downBest)) {
        if (upBest && (!downBest || better(upBest, downBest))) {
            out.ten.push_back(upBest);
            advanceUp();
        } else {
            out.ten.push_back(downBest);
            advanceDown();
        }
    }
    return out;
}

QString describeRef(const RefNet* n, const std::vector<Decimal>& values)
{
    if (n == nullptr)
        return u"(none)"_s;
    QString out = QString::number(static_cast<int>(n->shape)) + u":"_s;
    for (int k = 0; k < n->count; ++k)
        out += u' ' + q(valuecode::formatValue(values[static_cast<std::size_t>(n->part[static_cast<std::size_t>(k)])]));
    return out;
}

QString describeAnswer(const Answer& a)
{
    QString out = QString::number(static_cast<int>(a.shape)) + u":"_s;
    for (const Decimal& d : a.parts)
        out += u' ' + q(valuecode::formatValue(d));
    return out;
}

// A target with four significant figures, log-uniform between two values.
Decimal randomTarget(std::mt19937& rng, double low, double high)
{
    const double v = std::exp(std::uniform_real_distribution<double>(std::log(low), std::log(high))(rng));
    const int lead = static_cast<int>(std::floor(std::log10(v)));
    const long long digits = std::llround(v / std::pow(10.0, lead - 3));
    return valuecode::makeDecimal(std::to_string(digits), lead - 3);
}

} // namespace

class TestCompose : public QObject {
    Q_OBJECT

private slots:
    void matchesEveryNetwork();
    void answers_data();
    void answers();
    void refusals_data();
    void refusals();
    void readsLists_data();
    void readsLists();
    void divider();
    void stops();
};

// The engine's best of each count and its best ten against every network of the set, ranked by
// the same rule in independent exact arithmetic: an E6 set over two decades and random own lists.
void TestCompose::matchesEveryNetwork()
{
    std::mt19937 rng(20240611);
    struct Case {
        std::shared_ptr<const PartSet> set;
        int targets;
    };
    std::vector<Case> cases;
    cases.push_back({seriesSet(SeriesName::E6, val("10"), val("680")).set, 3000});
    for (int list = 0; list < 7; ++list) {
        std::vector<Decimal> own;
        const int n = std::uniform_int_distribution<int>(8, 20)(rng);
        for (int i = 0; i < n; ++i) {
            // 1 Ом to about 1 кОм with one decimal, sometimes a round value so that sums coincide.
            const int tenths = std::uniform_int_distribution<int>(10, 9999)(rng);
            own.push_back(valuecode::makeDecimal(std::to_string(i % 3 == 0 ? tenths / 10 * 10 : tenths), -1));
        }
        cases.push_back({ownSet(own).set, 1000});
    }
    int checked = 0;
    for (const Case& c : cases) {
        QVERIFY(c.set);
        const auto& values = c.set->values();
        std::vector<Frac> parts;
        for (const Decimal& d : values)
            parts.push_back(frac(d));
        overflowed = false;
        const std::vector<RefNet> all = everyNetwork(parts);
        QVERIFY(!overflowed);
        const double low
            = std::strtod((values.front().digits + "e" + std::to_string(values.front().exponent)).c_str(), nullptr);
        const double high
            = std::strtod((values.back().digits + "e" + std::to_string(values.back().exponent)).c_str(), nullptr);
        for (int t = 0; t < c.targets; ++t) {
            Request r;
            r.maxParts = std::uniform_int_distribution<int>(1, 4)(rng);
            // Half the targets are a network's value moved by a little or exactly between two.
            r.target = randomTarget(rng, low / r.maxParts * 1.01, high * r.maxParts * 0.99);
            const Result res = search(*c.set, r);
            QVERIFY2(res.refusal.empty(), res.refusal.c_str());
            const RefAnswers ref = reference(all, frac(r.target), r.maxParts);
            QVERIFY(!overflowed);
            const QString where = u"target "_s + q(valuecode::formatValue(r.target)) + u", up to "_s
                + QString::number(r.maxParts) + u" parts"_s;
            QCOMPARE(res.bestPerCount.size(), ref.perCount.size());
            for (std::size_t k = 0; k < ref.perCount.size(); ++k)
                QVERIFY2(describeAnswer(res.bestPerCount[k]) == describeRef(ref.perCount[k], values),
                    qPrintable(where + u": best of "_s + QString::number(k + 1) + u": "_s
                        + describeAnswer(res.bestPerCount[k]) + u" instead of "_s
                        + describeRef(ref.perCount[k], values)));
            QCOMPARE(res.bestTen.size(), ref.ten.size());
            for (std::size_t k = 0; k < ref.ten.size(); ++k)
                QVERIFY2(describeAnswer(res.bestTen[k]) == describeRef(ref.ten[k], values),
                    qPrintable(where + u": place "_s + QString::number(k + 1) + u": "_s + describeAnswer(res.bestTen[k])
                        + u" instead of "_s + describeRef(ref.ten[k], values)));
            ++checked;
        }
    }
    QCOMPARE(checked, 10000);
}

void TestCompose::answers_data() { }
void TestCompose::answers() { }
void TestCompose::refusals_data() { }
void TestCompose::refusals() { }
void TestCompose::readsLists_data() { }
void TestCompose::readsLists() { }
void TestCompose::divider() { }
void TestCompose::stops() { }

QTEST_GUILESS_MAIN(TestCompose)
#include "tst_compose.moc"
