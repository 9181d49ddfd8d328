// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "compose.h"
#include "decimal.h"
#include "exact.h"
#include "narrowvalue.h"
#include "network.h"
#include "searchcore.h"
#include "tables.h"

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

struct RefNet {
    Frac value;
    Shape shape;
    int count;
    std::array<int, 4> part;
    // The documented order among networks equally close: fewer parts, fewer distinct values, the
    // smaller largest part, the shape, then the parts one by one (values ascend with their index).
    std::array<int, 8> key;
};

// Every network of the set in every shape of the table, each once: the parts' order that
// canonical() keeps. Valued with the reference's own fractions.
std::vector<RefNet> everyNetwork(const std::vector<Frac>& parts)
{
    std::vector<RefNet> out;
    const int n = static_cast<int>(parts.size());
    for (int shapeIndex = 0; shapeIndex < shapeCount; ++shapeIndex) {
        const Shape shape = Shape(shapeIndex);
        const int count = partCount(shape);
        int i[4] = {0, 0, 0, 0};
        const int limit[4] = {n, count > 1 ? n : 1, count > 2 ? n : 1, count > 3 ? n : 1};
        for (i[0] = 0; i[0] < limit[0]; ++i[0])
            for (i[1] = 0; i[1] < limit[1]; ++i[1])
                for (i[2] = 0; i[2] < limit[2]; ++i[2])
                    for (i[3] = 0; i[3] < limit[3]; ++i[3]) {
                        Net net {shape, {}};
                        for (int k = 0; k < 4; ++k)
                            net.part[static_cast<std::size_t>(k)] = static_cast<std::uint16_t>(i[k]);
                        if (canonical(net).part != net.part)
                            continue;
                        const Frac value = joinedValue<Frac>(
                            net, [&](int k) { return parts[static_cast<std::size_t>(i[k])]; }, ser, par);
                        RefNet ref {value, shape, count, {i[0], i[1], i[2], i[3]}, {}};
                        std::vector<int> used(i, i + count);
                        std::sort(used.begin(), used.end());
                        const int distinct = static_cast<int>(std::unique(used.begin(), used.end()) - used.begin());
                        ref.key = {count, distinct, used.back(), shapeIndex, i[0], i[1], i[2], i[3]};
                        out.push_back(ref);
                    }
    }
    std::sort(out.begin(), out.end(), [](const RefNet& a, const RefNet& b) {
        const int c = cmp(a.value, b.value);
        return c != 0 ? c < 0 : a.key < b.key;
    });
    return out;
}

// Every part counts: taking any one out of its join moves the value by at least a tenth of the
// tolerance, |V' - V| × 100000 >= V × tolerance in hundredths of a per cent.
bool everyPartCountsRef(const RefNet& n, const std::vector<Frac>& parts, int toleranceHundredths)
{
    const Net net {n.shape,
        {static_cast<std::uint16_t>(n.part[0]), static_cast<std::uint16_t>(n.part[1]),
            static_cast<std::uint16_t>(n.part[2]), static_cast<std::uint16_t>(n.part[3])}};
    for (int skip = 0; skip < n.count && n.count > 1; ++skip) {
        const Frac w = joinedValue<Frac>(
            net, [&](int k) { return parts[static_cast<std::size_t>(n.part[static_cast<std::size_t>(k)])]; }, ser, par,
            skip);
        const i128 x = mul(w.n, n.value.d), y = mul(n.value.n, w.d);
        if (cmp(Frac {mul(x > y ? x - y : y - x, 100000), 1}, Frac {mul(mul(n.value.n, toleranceHundredths), w.d), 1})
            < 0)
            return false;
    }
    return true;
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
    void shapes_data();
    void shapes();
    void matchesEveryNetwork();
    void everyPartCounts_data();
    void everyPartCounts();
    void readsLists_data();
    void readsLists();
    void dividerMatchesEveryPairing();
    void dividerRefusesOutOfReach();
    void stops();
    void narrowValuesAreExact();
};

void TestCompose::shapes_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<QString>("formula");
    // Parts a, b, c, d are 1, 3, 7, 19 Ом: single parts come before bracketed groups in every join.
    QTest::newRow("a+b") << int(Shape::S2) << u"1 Ом + 3 Ом"_s;
    QTest::newRow("(a+b)+c") << int(Shape::S3) << u"1 Ом + 3 Ом + 7 Ом"_s;
    QTest::newRow("a+(b|c)") << int(Shape::S_P) << u"1 Ом + (3 Ом ∥ 7 Ом)"_s;
    QTest::newRow("(a+b)+(c|d)") << int(Shape::S2_P) << u"1 Ом + 3 Ом + (7 Ом ∥ 19 Ом)"_s;
    QTest::newRow("(a|b)+(c|d)") << int(Shape::S_PP) << u"(1 Ом ∥ 3 Ом) + (7 Ом ∥ 19 Ом)"_s;
    QTest::newRow("((a+b)+c)|d") << int(Shape::P_S3) << u"19 Ом ∥ (1 Ом + 3 Ом + 7 Ом)"_s;
    QTest::newRow("((a+b)|c)+d") << int(Shape::S_PS) << u"19 Ом + (7 Ом ∥ (1 Ом + 3 Ом))"_s;
    QTest::newRow("((a|b)+c)|d") << int(Shape::P_SP) << u"19 Ом ∥ (7 Ом + (1 Ом ∥ 3 Ом))"_s;
}

// Each shape's formula, and its interchangeable parts: two orders of four unlike parts in a
// shape have one canonical form exactly when they make one value.
void TestCompose::shapes()
{
    QFETCH(int, shape);
    const auto set = ownSet({val("1"), val("3"), val("7"), val("19")}).set;
    Net n {Shape(shape), {0, 1, 2, 3}};
    QTEST(q(formulaOf(
              n.shape, [&](int i) { return valuecode::formatValue(set->values()[static_cast<std::size_t>(i)]); },
              [](Join j) { return j == Join::Sum ? " + " : " ∥ "; })),
        "formula");
    std::array<std::uint16_t, 4> order = {0, 1, 2, 3};
    const int count = partCount(n.shape);
    const exact::Ratio first = exactValue(set->tables(), canonical(n));
    int same = 0;
    do {
        Net m {n.shape, order};
        if (std::any_of(order.begin() + count, order.end(), [&](std::uint16_t p) { return p < count; }))
            continue;
        const bool equal = exact::compare(exactValue(set->tables(), m), first) == 0;
        QCOMPARE(canonical(m).part == canonical(n).part, equal);
        same += equal ? 1 : 0;
    } while (std::next_permutation(order.begin(), order.end()));
    QVERIFY(same >= 2);
}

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
    for (int list = 0; list < 2; ++list) {
        // 0,01 Ом to 10 МОм: most pairs hold a part that cannot count beside the other, and a target
        // near either end leaves the limits wide until a near network of its count is met.
        std::vector<Decimal> own;
        for (int i = 0; i < 16; ++i)
            own.push_back(valuecode::makeDecimal(std::to_string(std::uniform_int_distribution<int>(10, 99)(rng)),
                std::uniform_int_distribution<int>(-3, 5)(rng)));
        cases.push_back({ownSet(own).set, 500});
    }
    int checked = 0;
    for (const Case& c : cases) {
        QVERIFY(c.set);
        const auto& values = c.set->values();
        std::vector<Frac> parts;
        for (const Decimal& d : values)
            parts.push_back(frac(d));
        overflowed = false;
        std::vector<RefNet> all = everyNetwork(parts);
        std::erase_if(
            all, [&](const RefNet& n) { return !everyPartCountsRef(n, parts, c.set->toleranceHundredths()); });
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
            const RefAnswers ref = reference(all, frac(r.target), r.maxParts);
            QVERIFY(!overflowed);
            // As the window searches, and with the candidates folded whenever more than a few gather.
            for (const std::size_t foldAt : {SearchOptions {}.foldAt, std::size_t(8)}) {
                const Result res = search(*c.set, r, foldAt);
                QVERIFY(res.refusal == Refusal::None);
                const QString where = u"target "_s + q(valuecode::formatValue(r.target)) + u", up to "_s
                    + QString::number(r.maxParts) + u" parts, folded at "_s + QString::number(foldAt);
                QCOMPARE(res.bestPerCount.size(), ref.perCount.size());
                for (std::size_t k = 0; k < ref.perCount.size(); ++k)
                    QVERIFY2(describeAnswer(res.bestPerCount[k]) == describeRef(ref.perCount[k], values),
                        qPrintable(where + u": best of "_s + QString::number(k + 1) + u": "_s
                            + describeAnswer(res.bestPerCount[k]) + u" instead of "_s
                            + describeRef(ref.perCount[k], values)));
                QCOMPARE(res.bestTen.size(), ref.ten.size());
                for (std::size_t k = 0; k < ref.ten.size(); ++k)
                    QVERIFY2(describeAnswer(res.bestTen[k]) == describeRef(ref.ten[k], values),
                        qPrintable(where + u": place "_s + QString::number(k + 1) + u": "_s
                            + describeAnswer(res.bestTen[k]) + u" instead of "_s + describeRef(ref.ten[k], values)));
            }
            ++checked;
        }
    }
    QCOMPARE(checked, 11000);
}

namespace {

std::shared_ptr<const PartSet> makeSet(const QString& description)
{
    // "E12 1 10M": a series between two values; "own 100 300": an own list.
    const QStringList w = description.split(u' ');
    if (w[0] == u"own"_s) {
        std::vector<Decimal> values;
        for (qsizetype i = 1; i < w.size(); ++i)
            values.push_back(val(w[i].toUtf8().constData()));
        return ownSet(values).set;
    }
    const QStringList names = {u"E3"_s, u"E6"_s, u"E12"_s, u"E24"_s, u"E48"_s, u"E96"_s, u"E192"_s};
    return seriesSet(SeriesName(names.indexOf(w[0])), val(w[1].toUtf8().constData()), val(w[2].toUtf8().constData()))
        .set;
}

} // namespace

void TestCompose::everyPartCounts_data()
{
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("maxParts");
    // Once 51 Ом + (10 Ом ∥ 10 МОм … 4,7 МОм) filled the ten, and (1 Ом ∥ 10 МОм) + (120 Ом ∥ 120 Ом)
    // stood among them.
    for (const char* set : {"E12 1 10M", "E24 1 10M"})
        for (int parts : {3, 4})
            QTest::addRow("61 Ом, %s, %d parts", set, parts) << QString::fromLatin1(set) << u"61"_s << parts;
    QTest::newRow("a target of the widest set") << u"E192 0,01 1G"_s << u"61"_s << 4;
}

// No answer offered holds a part that moves its value by less than a tenth of the tolerance, each
// answer checked in the reference's own fractions.
void TestCompose::everyPartCounts()
{
    QFETCH(QString, set);
    QFETCH(QString, target);
    QFETCH(int, maxParts);
    const auto parts = makeSet(set);
    Request r;
    r.target = val(target.toUtf8().constData());
    r.maxParts = maxParts;
    const Result res = search(*parts, r);
    QCOMPARE(res.bestTen.size(), std::size_t(10));
    std::vector<Answer> all = res.bestTen;
    all.insert(all.end(), res.bestPerCount.begin(), res.bestPerCount.end());
    for (const Answer& a : all) {
        std::vector<Frac> values;
        RefNet n {{}, a.shape, static_cast<int>(a.parts.size()), {}, {}};
        for (const Decimal& d : a.parts) {
            n.part[values.size()] = static_cast<int>(values.size());
            values.push_back(frac(d));
        }
        n.value = joinedValue<Frac>(
            Net {a.shape, {0, 1, 2, 3}}, [&](int k) { return values[static_cast<std::size_t>(k)]; }, ser, par);
        overflowed = false;
        QVERIFY2(everyPartCountsRef(n, values, parts->toleranceHundredths()), qPrintable(describeAnswer(a)));
        QVERIFY(!overflowed);
    }
}

void TestCompose::readsLists_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("values");
    QTest::addColumn<QString>("problems");
    QTest::newRow("ways of writing, merged")
        << u"4k7, 4,7 кОм; 470R\n\n10k\r\n4700"_s << u"470 Ом|4,7 кОм|10 кОм"_s << QString();
    QTest::newRow("blanks and tabs") << u"  1k\t2k2   3,3 кОм\t\t0R47 "_s << u"0,47 Ом|1 кОм|2,2 кОм|3,3 кОм"_s
                                     << QString();
    QTest::newRow("bad entries named by line")
        << u"1k abc\n2k2\n\n  xyz; 3k3"_s << u"1 кОм|2,2 кОм|3,3 кОм"_s << u"1:abc|4:xyz"_s;
    QTest::newRow("zero and a lone unit") << u"0\nОм 5"_s << u"5 Ом"_s << u"1:0|2:Ом"_s;
    QTest::newRow("empty") << u" \n\n ;,"_s << QString() << QString();
    QTest::newRow("nothing good") << u"m1"_s << QString() << u"1:m1"_s;
}

void TestCompose::readsLists()
{
    QFETCH(QString, text);
    const PartList list = readPartList(text.toStdString());
    QStringList values, problems;
    for (const Decimal& d : list.values)
        values << q(valuecode::formatValue(d));
    for (const ListProblem& p : list.problems)
        problems << QString::number(p.line) + u':' + q(p.entry);
    QTEST(values.join(u'|'), "values");
    QTEST(problems.join(u'|'), "problems");
    // What is written reads back the same.
    QVERIFY(readPartList(writePartList(list.values)).values == list.values);
}

namespace {

// The divider's reference: every pairing of arms of one or two parts (each arm's every part
// counting), ranked by band of a tenth of the tolerance, then the total's distance from the one
// wanted, then the ratio's, then the tie order; the first of each of the first ten ratios.
struct RefArm {
    RefNet net;
    std::array<int, 8> key;
};

QString describePairing(const RefArm& up, const RefArm& low, const std::vector<Decimal>& values)
{
    return describeRef(&up.net, values) + u" / "_s + describeRef(&low.net, values);
}

std::vector<QString> dividerReference(const std::vector<Frac>& parts, const std::vector<Decimal>& values, int perArm,
    int tolerance, Frac ratio, Frac wanted)
{
    std::vector<RefArm> arms;
    for (const RefNet& n : everyNetwork(parts))
        if ((n.shape == Shape::One || (perArm == 2 && (n.shape == Shape::S2 || n.shape == Shape::P2)))
            && everyPartCountsRef(n, parts, tolerance))
            arms.push_back({n, n.key});
    struct Row {
        const RefArm *up, *low;
        Frac ratio, off, totalOff;
        i128 band;
        std::array<int, 3> head; // parts, distinct, largest
    };
    auto distance = [](Frac a, Frac b) {
        const i128 x = mul(a.n, b.d), y = mul(b.n, a.d);
        return reduced(x > y ? x - y : y - x, mul(a.d, b.d));
    };
    std::vector<Row> rows;
    for (const RefArm& up : arms)
        for (const RefArm& low : arms) {
            Row r {&up, &low, {}, {}, {}, 0, {}};
            r.ratio = reduced(mul(low.net.value.n, up.net.value.d),
                add(mul(low.net.value.n, up.net.value.d), mul(up.net.value.n, low.net.value.d)));
            r.off = distance(r.ratio, ratio);
            // floor(off / ratio × 100000 / tolerance)
            r.band = mul(mul(r.off.n, ratio.d), 100000) / mul(mul(r.off.d, ratio.n), tolerance);
            r.totalOff = distance(ser(up.net.value, low.net.value), wanted);
            std::vector<int> used;
            for (const RefArm* a : {&up, &low})
                for (int k = 0; k < a->net.count; ++k)
                    used.push_back(a->net.part[static_cast<std::size_t>(k)]);
            if (up.net.count == 1)
                used.push_back(used.front());
            std::sort(used.begin(), used.end());
            r.head = {up.net.count + low.net.count,
                static_cast<int>(std::unique(used.begin(), used.end()) - used.begin()), used.back()};
            rows.push_back(r);
        }
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (a.band != b.band)
            return a.band < b.band;
        if (int c = cmp(a.totalOff, b.totalOff))
            return c < 0;
        if (int c = cmp(a.off, b.off))
            return c < 0;
        return std::tie(a.head, a.up->key, a.low->key) < std::tie(b.head, b.up->key, b.low->key);
    });
    std::vector<QString> out;
    std::vector<Frac> seen;
    for (const Row& r : rows) {
        if (out.size() == 10)
            break;
        if (std::any_of(seen.begin(), seen.end(), [&](Frac f) { return cmp(f, r.ratio) == 0; }))
            continue;
        seen.push_back(r.ratio);
        out.push_back(describePairing(*r.up, *r.low, values));
    }
    return out;
}

} // namespace

// The divider's ten against every pairing of the set ranked by the same rule in the reference's
// own fractions, with the wanted total given, made from a current, or the default; as the window
// asks and with the pairings folded whenever more than a few gather.
void TestCompose::dividerMatchesEveryPairing()
{
    std::mt19937 rng(5120);
    std::vector<std::shared_ptr<const PartSet>> sets = {seriesSet(SeriesName::E6, val("10"), val("680")).set};
    for (int list = 0; list < 3; ++list) {
        std::vector<Decimal> own;
        const int n = std::uniform_int_distribution<int>(6, 14)(rng);
        for (int i = 0; i < n; ++i) {
            const int tenths = std::uniform_int_distribution<int>(10, 99999)(rng);
            own.push_back(valuecode::makeDecimal(std::to_string(i % 3 == 0 ? tenths / 100 * 100 : tenths), -1));
        }
        sets.push_back(ownSet(own).set);
    }
    int checked = 0;
    for (const auto& set : sets) {
        std::vector<Frac> parts;
        for (const Decimal& d : set->values())
            parts.push_back(frac(d));
        for (int t = 0; t < 40; ++t) {
            DividerRequest r;
            r.uIn = val("12");
            r.uOut = randomTarget(rng, 0.3, 11.7);
            r.maxPerArm = 1 + t % 2;
            Frac wanted = frac(defaultDividerTotal());
            if (t % 3 == 1) {
                r.total = randomTarget(rng, 10, 1e5);
                wanted = frac(*r.total);
            } else if (t % 3 == 2) {
                r.currentAmps = randomTarget(rng, 1e-4, 1e-1);
                const Frac amps = frac(*r.currentAmps);
                wanted = reduced(mul(12, amps.d), amps.n);
            }
            overflowed = false;
            const std::vector<QString> ref = dividerReference(parts, set->values(), r.maxPerArm,
                set->toleranceHundredths(), reduced(frac(r.uOut).n, mul(frac(r.uOut).d, 12)), wanted);
            QVERIFY(!overflowed);
            for (const std::size_t foldAt : {SearchOptions {}.foldAt, std::size_t(8)}) {
                const DividerResult res = divide(*set, r, foldAt);
                if (res.refusal == DividerRefusal::BelowReach || res.refusal == DividerRefusal::AboveReach)
                    continue;
                QVERIFY(res.refusal == DividerRefusal::None);
                const QString where = u"12 → "_s + q(valuecode::formatValue(r.uOut)) + u", "_s
                    + QString::number(r.maxPerArm) + u" an arm, folded at "_s + QString::number(foldAt);
                QCOMPARE(res.answers.size(), ref.size());
                for (std::size_t k = 0; k < ref.size(); ++k) {
                    const QString got
                        = describeAnswer(res.answers[k].upper) + u" / "_s + describeAnswer(res.answers[k].lower);
                    QVERIFY2(got == ref[k],
                        qPrintable(where + u": place "_s + QString::number(k + 1) + u": "_s + got + u" instead of "_s
                            + ref[k]));
                }
                ++checked;
            }
        }
    }
    QVERIFY(checked > 200);
}

// A ratio below the smallest parts under the largest, or above the reverse, is refused with the
// nearest the set makes; the ends themselves are answered.
void TestCompose::dividerRefusesOutOfReach()
{
    // 1/4 .. 3/4 with one part an arm, 1/13 .. 12/13 with two.
    const auto set = ownSet({val("100"), val("300")}).set;
    DividerRequest r;
    r.uIn = val("12");
    for (auto [uOut, perArm, refusal] :
        {std::tuple {"2,99", 1, DividerRefusal::BelowReach}, std::tuple {"3", 1, DividerRefusal::None},
            std::tuple {"9", 1, DividerRefusal::None}, std::tuple {"9,01", 1, DividerRefusal::AboveReach},
            std::tuple {"0,92", 2, DividerRefusal::BelowReach}, std::tuple {"11,08", 2, DividerRefusal::AboveReach}}) {
        r.uOut = val(uOut);
        r.maxPerArm = perArm;
        const DividerResult res = divide(*set, r);
        QCOMPARE(int(res.refusal), int(refusal));
        QCOMPARE(res.answers.empty(), refusal != DividerRefusal::None);
    }
    r.uOut = valuecode::makeDecimal("1", -3);
    r.maxPerArm = 1;
    const DividerResult res = divide(*set, r);
    QCOMPARE(int(res.refusal), int(DividerRefusal::BelowReach));
    // 12 × 1/4 = 3 В, as millivolts (the scale of 1 мВ asked).
    QCOMPARE(res.reach.scale, -3);
    QCOMPARE(exact::compare(res.reach.value, exact::Ratio {exact::Big(3000), exact::Big(1)}), 0);
}

// A stop raised while searching ends the search with nothing but the flag; progress counts up
// to its total.
void TestCompose::stops()
{
    const auto e96 = seriesSet(SeriesName::E96, val("1"), val("10M")).set;
    Request r;
    r.target = val("12345");
    r.maxParts = 4;
    std::atomic<bool> stop {false};
    long long last = 0, total = 0;
    bool ascending = true;
    Result res = search(*e96, r, &stop, [&](long long done, long long all) {
        ascending = ascending && done > last && done <= all;
        last = done;
        total = all;
    });
    QVERIFY(!res.stopped);
    QVERIFY(ascending);
    QVERIFY(total > 0);
    QCOMPARE(last, total);
    QCOMPARE(res.bestPerCount.size(), std::size_t(4));

    res = search(*e96, r, &stop, [&](long long, long long) { stop = true; });
    QVERIFY(res.stopped);
    QVERIFY(res.bestPerCount.empty() && res.bestTen.empty());

    stop = false;
    DividerRequest d;
    d.uIn = val("12");
    d.uOut = val("5");
    d.maxPerArm = 2;
    const DividerResult dr = divide(*e96, d, &stop, [&](long long, long long) { stop = true; });
    QVERIFY(dr.stopped);
}

QTEST_GUILESS_MAIN(TestCompose)
// The machine-word values the search folds equal networks with agree with the big integers on
// every shape, up to the largest count they take (below 2^45), on values equal by construction and
// on random ones; a set with a larger count goes without them.
void TestCompose::narrowValuesAreExact()
{
    std::mt19937 rng(4512);
    const auto widest = ownSet(
        {val("1"), val("3"), val("7"), val("999"), val("12345678901"), val("17592186044415"), val("35184372088830")})
                            .set;
    const auto e192 = seriesSet(SeriesName::E192, val("0,01"), val("1G")).set;
    for (const auto& set : {widest, e192}) {
        const PartTables& t = set->tables();
        QCOMPARE(t.narrowCounts.size(), t.counts.size());
        const auto n = static_cast<std::uint16_t>(t.counts.size());
        auto same = [&t](const Net& a, const Net& b) {
            const bool narrow = narrow::equal(narrow::valueOf(t, a), narrow::valueOf(t, b));
            const bool exact = exact::compare(exactValue(t, a), exactValue(t, b)) == 0;
            if (narrow != exact)
                qWarning("shapes %d and %d: narrow %d, exact %d", static_cast<int>(a.shape), static_cast<int>(b.shape),
                    narrow, exact);
            return narrow == exact ? std::optional<bool>(exact) : std::nullopt;
        };
        // Equal by construction, at the largest part: x, (x+x)∥(x+x), (x∥x)+(x∥x).
        const std::uint16_t top = n - 1;
        const Net one {Shape::One, {top, 0, 0, 0}};
        QCOMPARE(same(one, Net {Shape::P_SS, {top, top, top, top}}), std::optional<bool>(true));
        QCOMPARE(same(one, Net {Shape::S_PP, {top, top, top, top}}), std::optional<bool>(true));
        QCOMPARE(same(Net {Shape::P4, {top, top, top, top}}, Net {Shape::P_SS, {top, top, top, top}}),
            std::optional<bool>(false));
        if (set == widest) {
            // x∥x∥x∥x (x^4 / 4x^3, the widest value of all) against (x/2)∥(x/2): equal.
            const std::uint16_t half = top - 1;
            QCOMPARE(same(Net {Shape::P4, {top, top, top, top}}, Net {Shape::P2, {half, half, 0, 0}}),
                std::optional<bool>(true));
        }
        std::uniform_int_distribution<int> part(0, n - 1), shape(0, static_cast<int>(Shape::P_SP));
        for (int i = 0; i < 3000; ++i) {
            Net a {Shape(shape(rng)), {}};
            for (auto& p : a.part)
                p = static_cast<std::uint16_t>(part(rng));
            a = canonical(a);
            // The same network with its interchangeable parts in another order: equal.
            Net b = a;
            if (partCount(a.shape) >= 2 && a.shape != Shape::S_P && a.shape != Shape::P_S)
                std::swap(b.part[0], b.part[1]);
            QCOMPARE(same(a, b), std::optional<bool>(true));
            // Another random network: as the big integers say (unequal, as a rule).
            Net c {Shape(shape(rng)), {}};
            for (auto& p : c.part)
                p = static_cast<std::uint16_t>(part(rng));
            QVERIFY(same(a, canonical(c)).has_value());
        }
    }
    const auto beyond = ownSet({val("1"), val("35184372088832")}).set;
    QVERIFY(beyond->tables().narrowCounts.empty());
}

#include "tst_compose.moc"
