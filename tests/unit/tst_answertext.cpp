// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The compose engine's answers and refusals as the value window writes them.
#include <QTest>

#include <tuple>

#include "answertext.h"
#include "compose.h"
#include "decimal.h"

using namespace compose;
using namespace Qt::StringLiterals;
using valuecode::Decimal;

namespace {

// Numbers in the test data go through the program's own parser, so a row can hold what a user
// would type: "3k2", "0,47", "10M". Text that doesn't parse ends the whole run through qFatal,
// because a mistyped row would otherwise be compared as if it were a real value.
Decimal val(const char* typed)
{
    const valuecode::Parsed p = valuecode::parseValue(typed);
    if (p.status != valuecode::ParseStatus::Ok)
        qFatal("not a value: %s", typed);
    return p.value;
}

// The pointer is null when the engine refuses the set, so the data-driven tests check it before
// they dereference it. The description is split at each single space; a doubled space would hand
// val() an empty word.
std::shared_ptr<const PartSet> makeSet(const QString& description)
{
    // "E12 1 10M": a series between two values; "own 100 300": an own list.
    const QStringList w = description.split(u' ');
    if (w[0] == u"own"_s) {
        std::vector<Decimal> values;
        // Starts at 1 because word 0 is the keyword "own".
        for (qsizetype i = 1; i < w.size(); ++i)
            values.push_back(val(w[i].toUtf8().constData()));
        return ownSet(values).set;
    }
    // The position in this list is cast straight to SeriesName, so the names must stay in the
    // order of the enumerators. A name that isn't listed gives −1, which is no series at all.
    const QStringList names = {u"E3"_s, u"E6"_s, u"E12"_s, u"E24"_s, u"E48"_s, u"E96"_s, u"E192"_s};
    return seriesSet(SeriesName(names.indexOf(w[0])), val(w[1].toUtf8().constData()), val(w[2].toUtf8().constData()))
        .set;
}

// Joins both arms into one string, upper arm first, so that a single comparison covers the whole
// divider.
QString arms(const DividerAnswer& a) { return answertext::formula(a.upper) + u" / "_s + answertext::formula(a.lower); }

} // namespace

// Qt Test runs answers, refusals and valuesCount once for each row of the function with the same
// name plus "_data"; refusesSets and divider have no rows and run once. A failed check leaves only
// the current function or row.
class TestAnswerText : public QObject {
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void refusals_data();
    void refusals();
    void refusesSets();
    void valuesCount_data();
    void valuesCount();
    void divider();
};

// The values of a row must follow the columns in order and type. "count" picks which of the best
// answers is checked, the one with that many parts. "tolerance" is in hundredths of a percent;
// with 0 the range comes from the set itself: 10 % for E12, 5 % for E24 and own lists, 0,5 % for
// E192.
void TestAnswerText::answers_data()
{
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("maxParts");
    QTest::addColumn<int>("tolerance");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("deviation");
    QTest::addColumn<QString>("range");
    QTest::newRow("an exact single part")
        << u"E12 1 10M"_s << u"1k"_s << 2 << 0 << 1 << u"1 кОм"_s << u"1 кОм"_s << u"0 %"_s << u"0,9 … 1,1 кОм"_s;
    QTest::newRow("an exact pair") << u"E12 1 10M"_s << u"3k2"_s << 2 << 0 << 2 << u"1 кОм + 2,2 кОм"_s << u"3,2 кОм"_s
                                   << u"0 %"_s << u"2,88 … 3,52 кОм"_s;
    // 1,3 × 24 / 25,3 = 1,2332016 кОм, hence the "≈" and a deviation that shows only in the fourth
    // decimal of a percent. Five percent either way is 1,17154 … 1,29486, written outwards as
    // 1,171 … 1,295.
    QTest::newRow("a value that does not end") << u"E24 1 10M"_s << u"1k2332"_s << 2 << 0 << 2 << u"1,3 кОм ∥ 24 кОм"_s
                                               << u"≈1,2332 кОм"_s << u"+0,00013 %"_s << u"1,171 … 1,295 кОм"_s;
    // 75 Ом + 4,7 кОм + 6,8 кОм and 4,7 кОм + (10 кОм ∥ 22 кОм) are both exact: the smaller
    // largest part wins. The range 10 996,25 … 12 153,75 Ом is rounded outwards.
    QTest::newRow("a tie of three parts, and its worst case")
        << u"E24 1 10M"_s << u"11575"_s << 3 << 0 << 3 << u"75 Ом + 4,7 кОм + 6,8 кОм"_s << u"11,575 кОм"_s << u"0 %"_s
        << u"10,99 … 12,16 кОм"_s;
    // 100 hundredths is 1 %, which replaces E24's 5 %: 4,7 кОм ± 0,047.
    QTest::newRow("a tolerance chosen") << u"E24 1 10M"_s << u"4k7"_s << 1 << 100 << 1 << u"4,7 кОм"_s << u"4,7 кОм"_s
                                        << u"0 %"_s << u"4,653 … 4,747 кОм"_s;
    // Both parts are 100 Ом away from the target. The deviation is relative to the target, (100 −
    // 200) / 200 = −50 %, while the range is 5 % of the part chosen.
    QTest::newRow("equally close below and above: the smaller")
        << u"own 100 300"_s << u"200"_s << 1 << 0 << 1 << u"100 Ом"_s << u"100 Ом"_s << u"−50 %"_s << u"95 … 105 Ом"_s;
    QTest::newRow("below one ohm") << u"own 0,47 1"_s << u"0,32"_s << 2 << 0 << 2 << u"0,47 Ом ∥ 1 Ом"_s
                                   << u"≈0,31973 Ом"_s << u"−0,085 %"_s << u"0,3037 … 0,3358 Ом"_s;
    // Thousands of four-part networks make 1,04 Ом exactly, and families of values within 1e-14 of
    // it (a small part beside one in parallel of a gigaohm) crowd around it: the ranking folds them.
    QTest::newRow("a value of the widest set, made by thousands of networks")
        << u"E192 0,01 1G"_s << u"1,04"_s << 4 << 0 << 4 << u"(1,04 Ом + 1,04 Ом) ∥ (1,04 Ом + 1,04 Ом)"_s
        << u"1,04 Ом"_s << u"0 %"_s << u"1,034 … 1,046 Ом"_s;
    // A set lists values, not stock: the one value it holds may be used as often as maxParts
    // allows, here 10 / 4 = 2,5 Ом.
    QTest::newRow("four in parallel") << u"own 10"_s << u"2,5"_s << 4 << 0 << 4 << u"10 Ом ∥ 10 Ом ∥ 10 Ом ∥ 10 Ом"_s
                                      << u"2,5 Ом"_s << u"0 %"_s << u"2,375 … 2,625 Ом"_s;
}

void TestAnswerText::answers()
{
    QFETCH(QString, set);
    QFETCH(QString, target);
    QFETCH(int, maxParts);
    QFETCH(int, tolerance);
    QFETCH(int, count);
    const auto parts = makeSet(set);
    QVERIFY(parts);
    Request r;
    r.target = val(target.toUtf8().constData());
    r.maxParts = maxParts;
    r.toleranceHundredths = tolerance;
    const Result res = search(*parts, r);
    QCOMPARE(answertext::refusal(res), QString());
    // There is one best answer for each number of parts from 1 to maxParts. This check also guards
    // the indexing below, since a failed QCOMPARE returns at once.
    QCOMPARE(res.bestPerCount.size(), static_cast<std::size_t>(maxParts));
    const Answer& a = res.bestPerCount[static_cast<std::size_t>(count - 1)];
    // QTEST reads the expected text from the named column itself, so these four columns need no
    // QFETCH.
    QTEST(answertext::formula(a), "formula");
    QTEST(answertext::value(a), "value");
    QTEST(answertext::deviation(a), "deviation");
    QTEST(answertext::range(a), "range");
    QCOMPARE(static_cast<int>(a.parts.size()), count);
}

// Targets just outside what the set can reach. The message has to name the nearest reachable value
// and, where several parts make it, how: four parts of 10 Ом in parallel give 2,5 Ом, so 2,4 is
// refused, and four of 1 кОм in series give 4000 Ом, so 4001 is.
void TestAnswerText::refusals_data()
{
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("maxParts");
    QTest::addColumn<QString>("says");
    QTest::newRow("zero") << u"E12 1 10M"_s << u"0"_s << 3 << u"больше нуля"_s;
    QTest::newRow("below all four in parallel")
        << u"E12 10 1k"_s << u"2,4"_s << 4 << u"2,5 Ом (4 × 10 Ом параллельно)"_s;
    QTest::newRow("below the smallest part") << u"E12 10 1k"_s << u"9"_s << 1 << u"10 Ом"_s;
    QTest::newRow("above all four in series")
        << u"E12 10 1k"_s << u"4001"_s << 4 << u"4 кОм (4 × 1 кОм последовательно)"_s;
    QTest::newRow("above three in series") << u"own 1 3"_s << u"9,5"_s << 3 << u"9 Ом (3 × 3 Ом последовательно)"_s;
    // Three parts of 1 Ом in parallel make 1/3 Ом, still above 0,3. The limit itself has no finite
    // decimal form, so the message marks it as rounded.
    QTest::newRow("a third that does not end") << u"own 1"_s << u"0,3"_s << 3 << u"≈0,33333 Ом"_s;
}

void TestAnswerText::refusals()
{
    QFETCH(QString, set);
    QFETCH(QString, target);
    QFETCH(QString, says);
    const auto parts = makeSet(set);
    QVERIFY(parts);
    Request r;
    r.target = val(target.toUtf8().constData());
    QFETCH(int, maxParts);
    r.maxParts = maxParts;
    const Result res = search(*parts, r);
    // Only a fragment is compared, so the wording around it may change; the message must still fit
    // on one line, and a refused search must leave both lists of answers empty.
    QVERIFY2(answertext::refusal(res).contains(says), qPrintable(answertext::refusal(res)));
    QVERIFY(!answertext::refusal(res).contains(u'\n'));
    QVERIFY(res.bestPerCount.empty() && res.bestTen.empty());
}

void TestAnswerText::refusesSets()
{
    QCOMPARE(answertext::refusal(seriesSet(SeriesName::E24, val("10k"), val("1k"))),
        u"Нижняя граница ряда больше верхней."_s);
    // 0,001 Ом, below the lowest bound allowed; the message names that bound.
    QVERIFY(answertext::refusal(seriesSet(SeriesName::E24, valuecode::makeDecimal("1", -3), val("1k")))
                .contains(u"0,01 Ом"_s));
    QVERIFY(answertext::refusal(seriesSet(SeriesName::E24, val("1"), val("2G"))).contains(u"1 ГОм"_s));
    // The bounds are in order and within the limits, but E12 steps from 1 кОм to 1,2 кОм and has
    // nothing between 1,1 and 1,15 кОм.
    QVERIFY(answertext::refusal(seriesSet(SeriesName::E12, val("1k1"), val("1k15"))).contains(u"E12"_s));
    QCOMPARE(answertext::refusal(ownSet({})), u"В списке нет ни одного номинала."_s);
    std::vector<Decimal> many;
    // All the values differ, so the count in the message doesn't depend on how repeated values are
    // treated.
    for (int i = 1; i <= 10000; ++i)
        many.push_back(valuecode::makeDecimal(std::to_string(i), 0));
    const SetResult big = ownSet(many);
    QVERIFY(!big.set);
    QVERIFY2(answertext::refusal(big).startsWith(u"В списке 10000 номиналов, а можно не больше 2500"_s),
        qPrintable(answertext::refusal(big)));
    // Whole decades of E3 and E96, both ends included.
    const auto e3 = seriesSet(SeriesName::E3, val("0,01"), val("1G")).set;
    QVERIFY(e3);
    // From 0,01 Ом to 1 ГОм is 11 decades of 3 values, plus the upper end: 34. In the same way one
    // decade of E96 gives 96 + 1 = 97.
    QCOMPARE(e3->values().size(), std::size_t(34));
    QCOMPARE(QString::fromStdString(valuecode::formatValue(e3->values()[1])), u"0,022 Ом"_s);
    QCOMPARE(e3->toleranceHundredths(), 2000);
    const auto e96 = seriesSet(SeriesName::E96, val("1k"), val("10k")).set;
    QVERIFY(e96);
    QCOMPARE(e96->values().size(), std::size_t(97));
    QCOMPARE(e96->toleranceHundredths(), 100);
}

// Each section starts again from an empty request, so no total, current or number of parts an arm
// carries over from the one before. Answers come best first, and the checks look at the front of
// the list.
void TestAnswerText::divider()
{
    const auto e24 = seriesSet(SeriesName::E24, val("1"), val("10M")).set;
    // 10 V to 5 V at 1 mA: every equal pair is exact; 5,1 кОм twice is the closest to 10 кОм.
    DividerRequest r;
    r.uIn = val("10");
    r.uOut = val("5");
    // 1 мА. At 10 В this asks for a total of 10 кОм; the pair found totals 10,2 кОм, so the actual
    // current is 10 / 10 200 = 980,39 мкА.
    r.currentAmps = valuecode::makeDecimal("1", -3);
    DividerResult res = divide(*e24, r);
    QCOMPARE(answertext::refusal(res), QString());
    QVERIFY(!res.answers.empty());
    const DividerAnswer& a = res.answers.front();
    QCOMPARE(answertext::formula(a.upper), u"5,1 кОм"_s);
    QCOMPARE(answertext::formula(a.lower), u"5,1 кОм"_s);
    QCOMPARE(answertext::uOut(a), u"5 В"_s);
    QCOMPARE(answertext::deviation(a), u"0 %"_s);
    // The worst case has the arms drifting in opposite directions: with the lower one 5 % down and
    // the upper one 5 % up, 10 × 0,95 / 2 = 4,75 В.
    QCOMPARE(answertext::uOutRange(a), u"4,75 … 5,25 В"_s);
    QCOMPARE(answertext::current(a), u"≈980,39 мкА"_s);
    QCOMPARE(answertext::power(a.powerUpper), u"≈4,902 мВт"_s); // (10 / 10 200)² × 5 100 = 0,0049019… W
    QCOMPARE(answertext::power(a.powerLower), u"≈4,902 мВт"_s);

    // 12 V to 5 V with two parts an arm and 10 кОм in all: within a tenth of E24's tolerance of
    // 5/12 (0,5 %), the total of exactly 10 кОм comes first, not 5/12 exactly from parts far from it.
    r = {};
    r.uIn = val("12");
    r.uOut = val("5");
    r.total = val("10k");
    r.maxPerArm = 2;
    res = divide(*e24, r);
    QVERIFY(!res.answers.empty());
    // 5840 Ом over 4160 Ом: 12 × 4160 / 10 000 = 4,992 В, which is 0,16 % low.
    QCOMPARE(arms(res.answers.front()), u"240 Ом + 5,6 кОм / 560 Ом + 3,6 кОм"_s);
    QCOMPARE(answertext::uOut(res.answers.front()), u"4,992 В"_s);
    QCOMPARE(answertext::deviation(res.answers.front()), u"−0,16 %"_s);
    QCOMPARE(answertext::current(res.answers.front()), u"1,2 мА"_s);
    // One figure for each part, in the order of the formula. Parts in series share the current:
    // 1,2 мА squared times 240 Ом is 345,6 мкВт, and times 5600 Ом 8,064 мВт.
    QCOMPARE(answertext::power(res.answers.front().powerUpper), u"345,6 мкВт и 8,064 мВт"_s);
    QCOMPARE(answertext::power(res.answers.front().powerLower), u"806,4 мкВт и 5,184 мВт"_s);
    // The next: a parallel arm, its voltage over each of its parts.
    QVERIFY(res.answers.size() >= 2);
    QCOMPARE(arms(res.answers[1]), u"220 Ом + 5,6 кОм / 4,3 кОм ∥ 150 кОм"_s);
    QCOMPARE(answertext::power(res.answers[1].powerLower), u"≈5,8515 мВт и ≈167,74 мкВт"_s);

    // With nothing asked of the total, it is chosen near 10 кОм: one part an arm from 100 Ом to
    // 1 МОм, and two parts an arm on the widest set (once 1,8 Ом / 1,3 Ом and 0,014 Ом / 0,01 Ом).
    r = {};
    r.uIn = val("12");
    r.uOut = val("5");
    res = divide(*makeSet(u"E24 100 1M"_s), r);
    QVERIFY(!res.answers.empty());
    QCOMPARE(arms(res.answers.front()), u"5,1 кОм / 3,6 кОм"_s);
    QCOMPARE(answertext::deviation(res.answers.front()), u"−0,69 %"_s);
    const auto widest = seriesSet(SeriesName::E192, val("0,01"), val("1G")).set;
    r.maxPerArm = 2;
    res = divide(*widest, r);
    QVERIFY(!res.answers.empty());
    QCOMPARE(arms(res.answers.front()), u"723 Ом + 5,11 кОм / 887 Ом + 3,28 кОм"_s);
    QCOMPARE(answertext::deviation(res.answers.front()), u"+0,008 %"_s);
    QCOMPARE(answertext::current(res.answers.front()), u"1,2 мА"_s);

    // Out of reach: refused as "Составить" refuses, with the nearest the set makes.
    r = {};
    r.uIn = val("12");
    r.uOut = valuecode::makeDecimal("1", -3);
    res = divide(*makeSet(u"E24 100 1M"_s), r);
    QVERIFY(res.answers.empty());
    // The lowest output has the smallest part under the largest: 12 × 100 / 1 000 100 = 1,19988
    // мВ, more than the 1 мВ asked for.
    QCOMPARE(answertext::refusal(res), u"Меньше не составить: самое малое Uвых из этих деталей — ≈1,1999 мВ."_s);

    // One part an arm: 1/3 from 2 кОм over 1 кОм; then 2 кОм under 3,3 кОм (0,377), not 1 кОм under
    // 3,3 кОм (0,233).
    const auto own = ownSet({val("1k"), val("2k"), val("3k3")}).set;
    r = {};
    r.uIn = val("3");
    r.uOut = val("1");
    res = divide(*own, r);
    QVERIFY(res.answers.size() >= 2);
    QCOMPARE(arms(res.answers[0]), u"2 кОм / 1 кОм"_s);
    QCOMPARE(answertext::uOut(res.answers[0]), u"1 В"_s);
    QCOMPARE(arms(res.answers[1]), u"3,3 кОм / 2 кОм"_s);

    // An output equal to the input is refused like a higher one. With both at zero two rules are
    // broken, and the message about zero is the one expected.
    for (auto [in, out, says] : {std::tuple {"5", "5", "меньше входного"}, std::tuple {"5", "6", "меньше входного"},
             std::tuple {"0", "0", "больше нуля"}, std::tuple {"5", "0", "больше нуля"}}) {
        r = {};
        r.uIn = val(in);
        r.uOut = val(out);
        res = divide(*e24, r);
        QVERIFY2(answertext::refusal(res).contains(QString::fromUtf8(says)), qPrintable(answertext::refusal(res)));
        QVERIFY(res.answers.empty());
    }
}

// Russian picks the noun form by the last digit: 1 takes "номинал", 2 to 4 "номинала", the rest
// "номиналов". Numbers ending in 11 to 14 take "номиналов" whatever the last digit, which is why
// 112 differs from 2 and 11 from 21.
void TestAnswerText::valuesCount_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("text");
    QTest::newRow("1") << 1 << u"1 номинал"_s;
    QTest::newRow("2") << 2 << u"2 номинала"_s;
    QTest::newRow("4") << 4 << u"4 номинала"_s;
    QTest::newRow("5") << 5 << u"5 номиналов"_s;
    QTest::newRow("11") << 11 << u"11 номиналов"_s;
    QTest::newRow("14") << 14 << u"14 номиналов"_s;
    QTest::newRow("21") << 21 << u"21 номинал"_s;
    QTest::newRow("112") << 112 << u"112 номиналов"_s;
    QTest::newRow("2501") << 2501 << u"2501 номинал"_s;
    QTest::newRow("2503") << 2503 << u"2503 номинала"_s;
}

void TestAnswerText::valuesCount()
{
    QFETCH(int, n);
    QTEST(answertext::valuesCount(static_cast<std::size_t>(n)), "text");
}

// Only text is compared, so the test runs on a QCoreApplication and needs no display.
QTEST_GUILESS_MAIN(TestAnswerText)
#include "tst_answertext.moc"
