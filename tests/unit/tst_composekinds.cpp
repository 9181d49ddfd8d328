// SPDX-FileCopyrightText: 2026 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "answertext.h"
#include "compose.h"
#include "decimal.h"

// Capacitors and coils composed by the resistors' engine: values read and written with their
// units, the codes printed on them, own lists, and the networks checked against a brute force with
// the capacitors' own arithmetic and against resistors by duality.

using namespace compose;
using namespace Qt::StringLiterals;
using valuecode::Decimal;

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Stops the whole run through qFatal when the text is not a value, so a mistyped figure in a
// test's own data can't pass as a number. FormulaReader reads formulas through it too, so a drawn
// value that parseKindValue can't read ends the run in the same way.
Decimal val(PartKind kind, const QString& typed)
{
    const KindValue v = parseKindValue(kind, typed.toStdString());
    if (v.problem != ValueProblem::None)
        qFatal("not a value: %s", qPrintable(typed));
    return v.value;
}

// ---- Fractions of 128-bit integers, the reference's own arithmetic.
__extension__ typedef __int128 i128;

// An exact fraction. The functions below rely on a positive denominator: cmp multiplies across
// without looking at signs, and distance corrects the numerator's sign alone. The pair 0/0 is not
// a number; everyCapacitorNetwork uses it to say that no part is left.
struct Frac {
    i128 n = 0, d = 1;
};

// Euclid's algorithm. The result is made non-negative so that dividing by it in reduced keeps the
// signs of both terms. gcd(0, d) is |d|, so zero reduces to 0/1, but gcd(0, 0) is 0 and must not
// reach reduced.
i128 gcd(i128 a, i128 b)
{
    while (b != 0) {
        const i128 t = a % b;
        a = b;
        b = t;
    }
    return a < 0 ? -a : a;
}
// Reducing after each operation keeps the terms small, since the next operation multiplies
// numerators and denominators together and 128 bits is the limit.
Frac reduced(i128 n, i128 d)
{
    const i128 g = gcd(n, d);
    return {n / g, d / g};
}
Frac plus(Frac x, Frac y) { return reduced(x.n * y.d + y.n * x.d, x.d * y.d); }
// xy / (x + y) with the inner denominators cleared: 10 and 10 give 100/20, that is 5/1. The two
// values must not both be zero.
Frac reciprocalPlus(Frac x, Frac y) { return reduced(x.n * y.n, x.n * y.d + y.n * x.d); }
// Compares by cross products, with no rounding. The fractions need not be in lowest terms, which
// everyCapacitorNetwork makes use of.
int cmp(Frac x, Frac y)
{
    const i128 a = x.n * y.d, b = y.n * x.d;
    return a < b ? -1 : a > b ? 1 : 0;
}
// The absolute difference, still exact: 5/2 and 4/1 give -3/2, returned as 3/2.
Frac distance(Frac v, Frac t)
{
    const Frac d = reduced(v.n * t.d - t.n * v.d, v.d * t.d);
    return {d.n < 0 ? -d.n : d.n, d.d};
}
// A value in units of 10^unit (pF: -12), exactly.
Frac frac(const Decimal& d, int unit)
{
    i128 n = 0, den = 1;
    for (char c : d.digits)
        n = n * 10 + (c - '0');
    // At most one of the two loops runs, depending on the sign of the difference. Digits 47 with
    // exponent -11 in pF (unit -12) become 470/1; digits 40 with exponent -13 become 40/10,
    // reduced to 4/1.
    for (int e = d.exponent - unit; e > 0; --e)
        n *= 10;
    for (int e = d.exponent - unit; e < 0; ++e)
        den *= 10;
    return reduced(n, den);
}
// Rounds, so it serves for the comparison with the engine's floating-point figure; nearness to a
// target is judged with cmp.
double toDouble(Frac f) { return static_cast<double>(f.n) / static_cast<double>(f.d); }

// Physics, not the engine's joins: in series resistors and coils add, capacitors add reciprocals;
// in parallel the other way round.
Frac connected(PartKind kind, bool series, Frac x, Frac y)
{
    // The equality is true when the values add. Series resistors give true == true and parallel
    // capacitors false == false, so both are summed; series capacitors give true == false and go
    // to reciprocalPlus.
    return series == (kind != PartKind::Capacitor) ? plus(x, y) : reciprocalPlus(x, y);
}

// The value of a formula as the window writes it ("10 пФ + (22 пФ ∥ 47 пФ)"), read with physics:
// "+" is a series connection, "∥" a parallel one.
struct FormulaReader {
    PartKind kind;
    // The power of ten in which results are expressed, handed on to frac: -12 for pF, 0 for the
    // base unit.
    int unit;
    QString text;
    // The reading position, shared by operand and chain, which call each other. Each leaves it
    // just after what it has read.
    qsizetype at = 0;

    // Reads one value with its unit or one bracket. A value runs up to the next operator or
    // closing bracket, so the space inside "10 пФ" belongs to it and the space before an operator
    // is trimmed off.
    Frac operand()
    {
        if (text[at] == u'(') {
            ++at;
            const Frac inner = chain();
            ++at; // ')'
            return inner;
        }
        qsizetype end = at;
        while (end < text.size() && text[end] != u'+' && text[end] != u'∥' && text[end] != u')')
            ++end;
        const Frac v = frac(val(kind, text.mid(at, end - at).trimmed()), unit);
        at = end;
        return v;
    }
    // Joins operands strictly from left to right, with no precedence between "+" and "∥". A
    // formula mixing the two on one level would be read in written order, so the brackets have to
    // carry the structure.
    Frac chain()
    {
        Frac left = operand();
        while (at < text.size() && text[at] == u' ')
            ++at;
        while (at < text.size() && (text[at] == u'+' || text[at] == u'∥')) {
            const bool series = text[at] == u'+';
            ++at;
            while (text[at] == u' ')
                ++at;
            left = connected(kind, series, left, operand());
            // Without this skip the loop would meet the space before the next operator and end the
            // chain early.
            while (at < text.size() && text[at] == u' ')
                ++at;
        }
        return left;
    }
};

Frac formulaValue(PartKind kind, int unit, const QString& formula)
{
    FormulaReader r {kind, unit, formula};
    return r.chain();
}

// The value in the base unit, farads for a capacitor: the engine's fraction times its power of
// ten. It is a double, so compare it with a margin.
double answerValue(const Answer& a)
{
    return a.value.value.num.toDouble() / a.value.value.den.toDouble() * std::pow(10.0, a.value.scale);
}

// Every network of up to four parts of `parts` (in every place, repeats included) in every
// topology, valued as capacitors, that keeps only those where every part counts: taking any part
// out of its connection moves the value by a tenth of the tolerance at least.
struct RefNet {
    Frac value;
    // How many parts the network has, so that the best answer of exactly k parts can be set
    // against networks of the same size.
    int count;
};

// Each row is evaluated for each filling of its places, then again with one place left out at a
// time. The work grows with the fourth power of the list: 7 values make 2401 fillings for one
// four-part row, so keep the lists short. The same network can appear several times with its parts
// exchanged, which does no harm when the smallest distance is sought.
std::vector<RefNet> everyCapacitorNetwork(const std::vector<Frac>& parts, int toleranceHundredths)
{
    // The topologies: the shape table's rows read as connections, "+" series and "|" parallel
    // (swapping the two gives the same list of rows, so the reading does not matter).
    std::vector<RefNet> out;
    const int n = static_cast<int>(parts.size());
    for (const ShapeRow& row : shapeRows) {
        const int count = static_cast<int>(
            std::count_if(row.joins.begin(), row.joins.end(), [](char c) { return c >= 'a' && c <= 'd'; }));
        // The part standing in each place a to d. The lambdas hold this by reference, so the loops
        // below change the network without rebuilding them.
        int i[4] = {0, 0, 0, 0};
        // Declared before it is assigned because operand and chain call each other; operand
        // captures it by reference and so sees the later assignment.
        std::function<Frac(std::string_view, std::size_t&, int)> chain;
        // Gives nothing when the operand is the place left out, which chain then passes over.
        auto operand = [&](std::string_view s, std::size_t& at, int skip) -> std::optional<Frac> {
            if (s[at] == '(') {
                ++at;
                const Frac inner = chain(s, at, skip);
                ++at;
                // Turns the 0/0 of a bracket with no parts left into "nothing", so that it never
                // enters the arithmetic.
                return inner.d == 0 ? std::nullopt : std::optional<Frac>(inner);
            }
            // The position moves on even when the place is skipped, otherwise the rest of the row
            // would be read out of step.
            const int place = s[at++] - 'a';
            if (place == skip)
                return std::nullopt;
            return parts[static_cast<std::size_t>(i[place])];
        };
        // A missing operand drops out of its connection and its neighbour stands alone: "(a+b)|c"
        // without a is valued as b|c.
        chain = [&](std::string_view s, std::size_t& at, int skip) -> Frac {
            std::optional<Frac> left = operand(s, at, skip);
            while (at < s.size() && (s[at] == '+' || s[at] == '|')) {
                const bool series = s[at++] == '+';
                const std::optional<Frac> right = operand(s, at, skip);
                if (!left)
                    left = right;
                else if (right)
                    left = connected(PartKind::Capacitor, series, *left, *right);
            }
            return left ? *left : Frac {0, 0};
        };
        // Places the row doesn't use get a single pass, so a two-part row runs n × n × 1 × 1 times
        // and isn't repeated for unused places.
        const int limit[4] = {n, count > 1 ? n : 1, count > 2 ? n : 1, count > 3 ? n : 1};
        for (i[0] = 0; i[0] < limit[0]; ++i[0])
            for (i[1] = 0; i[1] < limit[1]; ++i[1])
                for (i[2] = 0; i[2] < limit[2]; ++i[2])
                    for (i[3] = 0; i[3] < limit[3]; ++i[3]) {
                        std::size_t at = 0;
                        // No place has the number -1, so this is the full network.
                        const Frac v = chain(row.joins, at, -1);
                        bool counts = true;
                        // A single part is not tried, as nothing would be left without it. The
                        // loop ends at the first part that doesn't count.
                        for (int skip = 0; skip < count && count > 1 && counts; ++skip) {
                            at = 0;
                            const Frac w = chain(row.joins, at, skip);
                            const Frac moved = distance(w, v);
                            // The tolerance is in hundredths of a percent, so a tenth of it is the
                            // value times hundredths / 100000. At 5 % (500) a 1000 pF network must
                            // move by at least 5 pF. Multiplying out keeps the test exact.
                            counts = cmp({moved.n * 100000, moved.d}, {v.n * toleranceHundredths, v.d}) >= 0;
                        }
                        if (counts)
                            out.push_back({v, count});
                    }
    }
    return out;
}

} // namespace

// Qt Test calls each private slot as a test and fills its table from the slot of the same name
// ending in _data, so a new case is usually just a new row. There are no fields, and no test
// depends on another having run.
class TestComposeKinds : public QObject {
    Q_OBJECT

private slots:
    void readsValues_data();
    void readsValues();
    void markings_data();
    void markings();
    void readsLists_data();
    void readsLists();
    void seriesOfTheKind();
    void capacitorsMatchEveryNetwork();
    void capacitorsAreDualToResistors();
};

// The kind travels through the table as an int and is cast back in readsValues. Row names must
// tell the cases apart, as they are what a failure shows.
void TestComposeKinds::readsValues_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("read"); // the value as written back, or the problem
    const int c = int(PartKind::Capacitor), l = int(PartKind::Coil), r = int(PartKind::Resistor);
    QTest::newRow("C: letter after the number") << c << u"100n"_s << u"100 нФ"_s;
    QTest::newRow("C: µ as the decimal mark") << c << u"4µ7"_s << u"4,7 мкФ"_s;
    // The letters in this row and the next two are Cyrillic. Н and М look like Latin H and M, so
    // retyping them in Latin would test a different input.
    QTest::newRow("C: Cyrillic Н") << c << u"4Н7"_s << u"4,7 нФ"_s;
    QTest::newRow("C: Cyrillic П, Н before the figures") << c << u"Н15"_s << u"150 пФ"_s;
    QTest::newRow("C: Cyrillic М is micro") << c << u"1М5"_s << u"1,5 мкФ"_s;
    QTest::newRow("C: p") << c << u"10p"_s << u"10 пФ"_s;
    QTest::newRow("C: decimal comma and u") << c << u"2,2u"_s << u"2,2 мкФ"_s;
    // A letter in front stands for "0," and its unit: n47 is 0,47 nF, written back as 470 пФ.
    QTest::newRow("C: n before the figures") << c << u"n47"_s << u"470 пФ"_s;
    QTest::newRow("C: R in pF") << c << u"0R5"_s << u"0,5 пФ"_s;
    QTest::newRow("C: unit words") << c << u"4,7 мкФ"_s << u"4,7 мкФ"_s;
    QTest::newRow("C: Latin unit with F") << c << u"1000µF"_s << u"1000 мкФ"_s;
    QTest::newRow("C: letter and F") << c << u"4n7F"_s << u"4,7 нФ"_s;
    QTest::newRow("C: мФ is milli") << c << u"1 мФ"_s << u"1000 мкФ"_s;
    // For a capacitor the Latin m is refused as ambiguous, while the coil row "10m" takes it as
    // milli.
    QTest::newRow("C: m is either") << c << u"1m5"_s << u"Ambiguous"_s;
    QTest::newRow("C: mF is either") << c << u"1mF"_s << u"Ambiguous"_s;
    QTest::newRow("C: a bare number") << c << u"100"_s << u"NoUnit"_s;
    QTest::newRow("C: a resistor's letter") << c << u"4k7"_s << u"NotAValue"_s;
    QTest::newRow("C: a unit alone") << c << u"пФ"_s << u"NotAValue"_s;
    QTest::newRow("C: two marks") << c << u"4,7n5"_s << u"NotAValue"_s;
    QTest::newRow("L: N in nH") << l << u"2N7"_s << u"2,7 нГн"_s;
    // R marks the decimal point in the kind's own unit: µH here, pF in the capacitor row "0R5".
    QTest::newRow("L: R in µH") << l << u"4R7"_s << u"4,7 мкГн"_s;
    QTest::newRow("L: R first") << l << u"R47"_s << u"470 нГн"_s;
    QTest::newRow("L: m is milli") << l << u"10m"_s << u"10 мГн"_s;
    QTest::newRow("L: unit words") << l << u"47 нГн"_s << u"47 нГн"_s;
    QTest::newRow("L: Latin unit") << l << u"10mH"_s << u"10 мГн"_s;
    QTest::newRow("L: henries") << l << u"1,5 Гн"_s << u"1,5 Гн"_s;
    QTest::newRow("L: a capacitor's unit") << l << u"10 нФ"_s << u"NotAValue"_s;
    QTest::newRow("L: a bare number") << l << u"101"_s << u"NoUnit"_s;
    QTest::newRow("R: as before") << r << u"4k7"_s << u"4,7 кОм"_s;
    QTest::newRow("R: no value") << r << u"4n7"_s << u"NotAValue"_s;
}

void TestComposeKinds::readsValues()
{
    QFETCH(int, kind);
    QFETCH(QString, typed);
    const KindValue v = parseKindValue(PartKind(kind), typed.toStdString());
    // Indexed by the number of the problem, so the order must follow the enumerators of
    // ValueProblem; a shifted entry would report the wrong name.
    const char* names[] = {"None", "Empty", "NotAValue", "NoUnit", "Ambiguous"};
    const QString read = v.problem == ValueProblem::None ? q(formatKindValue(PartKind(kind), v.value))
                                                         : QString::fromLatin1(names[int(v.problem)]);
    QTEST(read, "read");
    // What is written reads back as the same value.
    if (v.problem == ValueProblem::None)
        QVERIFY(parseKindValue(PartKind(kind), formatKindValue(PartKind(kind), v.value)).value == v.value);
}

void TestComposeKinds::markings_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("marking");
    const int c = int(PartKind::Capacitor), l = int(PartKind::Coil);
    // Two figures and a power of ten, in pF: 104 is 10 × 10^4 pF, or 100 nF. By the same rule 10
    // pF is 10 × 10^0, so its code is 100.
    QTest::newRow("C: 100 nF") << c << u"100n"_s << u"104 / 100n"_s;
    QTest::newRow("C: 10 pF is 100, not 10") << c << u"10p"_s << u"100 / 10p"_s;
    QTest::newRow("C: 470 pF") << c << u"470p"_s << u"471 / 470p"_s;
    // Below 10 pF the third figure divides: 9 means × 0,1, so 479 is 4,7 pF, and 8 in the next row
    // means × 0,01, so 228 is 0,22 pF.
    QTest::newRow("C: 4,7 pF, third figure 9") << c << u"4p7"_s << u"479 / 4p7"_s;
    QTest::newRow("C: 0,22 pF, third figure 8") << c << u"0,22p"_s << u"228 / p22"_s;
    QTest::newRow("C: 1 nF, a lone figure") << c << u"1n"_s << u"102 / 1n0"_s;
    QTest::newRow("C: 4,7 µF") << c << u"4,7u"_s << u"475 / 4µ7"_s;
    QTest::newRow("C: 100 µF, no standard figures") << c << u"100u"_s << u"100µ"_s;
    // 4,75 has three significant figures and the code has room for two, so the letter form stands
    // alone.
    QTest::newRow("C: three figures, letters only") << c << u"4,75n"_s << u"4n75"_s;
    QTest::newRow("L: 4,7 µH") << l << u"4R7"_s << u"4R7"_s;
    QTest::newRow("L: 0,47 µH") << l << u"0,47u"_s << u"R47"_s;
    QTest::newRow("L: 10 µH") << l << u"10u"_s << u"100"_s;
    // Coils count in µH: 101 is 10 × 10^1 µH. The 104 of the next row is therefore 100 mH,
    // although the same code on a capacitor is 100 nF.
    QTest::newRow("L: 100 µH") << l << u"100u"_s << u"101"_s;
    QTest::newRow("L: 100 mH") << l << u"100 мГн"_s << u"104"_s;
    QTest::newRow("L: 2,7 nH") << l << u"2,7n"_s << u"2N7"_s;
    QTest::newRow("L: 47 nH") << l << u"47n"_s << u"47N"_s;
    // An empty marking is the expected result here: three figures have no code for a coil.
    QTest::newRow("L: three figures, none") << l << u"1,25u"_s << QString();
}

void TestComposeKinds::markings()
{
    QFETCH(int, kind);
    QFETCH(QString, value);
    QTEST(answertext::partMarking(PartKind(kind), val(PartKind(kind), value)), "marking");
}

void TestComposeKinds::readsLists_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("values");
    QTest::addColumn<QString>("message");
    const int c = int(PartKind::Capacitor), l = int(PartKind::Coil), r = int(PartKind::Resistor);
    // The comma both separates entries and marks decimals, and a space may stand between a number
    // and its unit. 4k7, 4,7 кОм and 4700 are one value, and the result comes in ascending order.
    QTest::newRow("R: ways of writing, merged")
        << r << u"4k7, 4,7 кОм; 470R\n\n10k\r\n4700"_s << u"470 Ом|4,7 кОм|10 кОм"_s << QString();
    // The message quotes the first bad entry with its line and merely counts the others: abc is
    // named, xyz is the "1".
    QTest::newRow("R: bad entries named by line")
        << r << u"1k abc\n2k2\n\n  xyz; 3k3"_s << u"1 кОм|2,2 кОм|3,3 кОм"_s
        << u"Строка 1: «abc» — не номинал (и ещё записей, которые не номиналы: 1); остальные номиналы взяты."_s;
    // A unit with no number before it is an entry of its own, so "Ом 5" gives one bad entry and
    // the value 5.
    QTest::newRow("R: zero and a lone unit")
        << r << u"0\nОм 5"_s << u"5 Ом"_s
        << u"Строка 1: «0» — не номинал (и ещё записей, которые не номиналы: 1); остальные номиналы взяты."_s;
    QTest::newRow("R: empty") << r << u" \n\n ;,"_s << QString() << u"В списке нет ни одного номинала."_s;
    QTest::newRow("R: nothing good") << r << u"m1"_s << QString()
                                     << u"Строка 1: «m1» — не номинал; в списке нет ни одного номинала."_s;
    QTest::newRow("C: letters, words, merged") << c << u"100n, 0,1 мкФ; 4µ7\n10p 2,2u\t1Н5, 4Н7 100 нФ"_s
                                               << u"10 пФ|1,5 нФ|4,7 нФ|100 нФ|2,2 мкФ|4,7 мкФ"_s << QString();
    // A bare number is a value for resistors but lacks a unit here, and the message says so
    // instead of calling it no value.
    QTest::newRow("C: a bare number")
        << c << u"10n\n100"_s << u"10 нФ"_s
        << u"Строка 2: «100» — без единицы: напишите, например, 100p, 100n или 100 мкФ; остальные номиналы взяты."_s;
    QTest::newRow("C: m either way")
        << c << u"1m5"_s << QString()
        << u"Строка 1: «1m5» — «m» можно прочесть как милли и как микро: напишите мФ или мкФ (µ, u); в списке нет ни "
           u"одного номинала."_s;
    QTest::newRow("L: codes and words") << l << u"2N7, 4R7; 10 мкГн\n1mH"_s << u"2,7 нГн|4,7 мкГн|10 мкГн|1 мГн"_s
                                        << QString();
    QTest::newRow("L: a resistor's value")
        << l << u"4k7 1u"_s << u"1 мкГн"_s << u"Строка 1: «4k7» — не номинал; остальные номиналы взяты."_s;
}

void TestComposeKinds::readsLists()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    const PartList list = readPartList(text.toStdString(), PartKind(kind));
    QStringList values;
    for (const Decimal& d : list.values)
        values << q(formatKindValue(PartKind(kind), d));
    QTEST(values.join(u'|'), "values");
    QTEST(answertext::listMessage(list, PartKind(kind)), "message");
    // What is written reads back the same.
    QVERIFY(readPartList(writePartList(list.values, PartKind(kind)), PartKind(kind)).values == list.values);
}

void TestComposeKinds::seriesOfTheKind()
{
    // The default ranges: E12 from 10 пФ to 1000 мкФ, whole decades, both ends included.
    const SetResult e12 = seriesSet(
        SeriesName::E12, defaultLow(PartKind::Capacitor), defaultHigh(PartKind::Capacitor), PartKind::Capacitor);
    QVERIFY(e12.set);
    QVERIFY(e12.set->kind() == PartKind::Capacitor);
    // From 10^-11 F to 10^-3 F there are eight decades of 12 values, and the upper end adds one
    // more: 97.
    QCOMPARE(e12.set->values().size(), std::size_t(8 * 12 + 1));
    QCOMPARE(q(formatKindValue(PartKind::Capacitor, e12.set->values().front())), u"10 пФ"_s);
    QCOMPARE(q(formatKindValue(PartKind::Capacitor, e12.set->values().back())), u"1000 мкФ"_s);
    const SetResult coils
        = seriesSet(SeriesName::E6, defaultLow(PartKind::Coil), defaultHigh(PartKind::Coil), PartKind::Coil);
    QVERIFY(coils.set);
    QCOMPARE(coils.set->values().size(), std::size_t(8 * 6 + 1));
    // Bounds outside the kind's range are refused in its units.
    const SetResult outside = seriesSet(
        SeriesName::E12, val(PartKind::Capacitor, u"1p"_s), val(PartKind::Capacitor, u"2 Ф"_s), PartKind::Capacitor);
    // 1 pF lies within the limits; the upper bound of 2 F is what goes past 1 F.
    QVERIFY(!outside.set);
    QCOMPARE(answertext::refusal(outside), u"Границы ряда — от 0,1 пФ до 1 Ф."_s);
    // Capacitors and coils are offered E3 to E24 only.
    QVERIFY(seriesOffered(PartKind::Capacitor).back() == SeriesName::E24);
    QVERIFY(seriesOffered(PartKind::Resistor).back() == SeriesName::E192);
    // A refusal names the capacitors' connection: the least is all four in series.
    const SetResult small = seriesSet(
        SeriesName::E6, val(PartKind::Capacitor, u"10p"_s), val(PartKind::Capacitor, u"100p"_s), PartKind::Capacitor);
    // Four 10 pF capacitors in series give 10 / 4 = 2,5 pF, so a target of 2 pF is out of reach
    // from below.
    Request below;
    below.target = val(PartKind::Capacitor, u"2p"_s);
    below.maxParts = 4;
    QCOMPARE(answertext::refusal(search(*small.set, below), PartKind::Capacitor),
        u"Меньше не составить: самое малое из этих деталей — 2,5 пФ (4 × 10 пФ последовательно)."_s);
}

void TestComposeKinds::capacitorsMatchEveryNetwork()
{
    // E3 from 10 пФ to 1 нФ, and an own list: the best of each count against every network.
    std::vector<std::shared_ptr<const PartSet>> sets;
    sets.push_back(seriesSet(
        SeriesName::E3, val(PartKind::Capacitor, u"10p"_s), val(PartKind::Capacitor, u"1n"_s), PartKind::Capacitor)
                       .set);
    sets.push_back(
        ownSet(readPartList("15p 33p 47p 68p 150p 1n", PartKind::Capacitor).values, PartKind::Capacitor).set);
    // The fixed seed repeats the targets from run to run with one standard library; another
    // library's distribution may draw different ones.
    std::mt19937 rng(20261218);
    int checked = 0;
    for (const auto& set : sets) {
        QVERIFY(set);
        std::vector<Frac> parts;
        for (const Decimal& d : set->values())
            parts.push_back(frac(d, -12));
        // Built once for each set and searched again for each target, since the networks don't
        // depend on the target.
        const std::vector<RefNet> all = everyCapacitorNetwork(parts, set->toleranceHundredths());
        for (int t = 0; t < 150; ++t) {
            // 2,5 пФ .. 4 нФ, four figures: within reach of four parts of either set.
            const long long tenths = std::uniform_int_distribution<long long>(40, 39000)(rng);
            Request r;
            // Tenths of a pF, hence the exponent -13: 40 to 39000 make targets of 4 pF to 3900 pF.
            r.target = valuecode::makeDecimal(std::to_string(tenths), -13);
            r.maxParts = 4;
            const Result res = search(*set, r);
            // A refused target is passed over and not counted; the check on the total at the end
            // keeps the test from passing with too few comparisons.
            if (res.refusal != Refusal::None)
                continue;
            const Frac target = frac(r.target, -12);
            QCOMPARE(res.bestPerCount.size(), std::size_t(4));
            for (int k = 1; k <= 4; ++k) {
                const Answer& a = res.bestPerCount[std::size_t(k - 1)];
                QVERIFY(a.kind == PartKind::Capacitor);
                // The formula as drawn, valued as capacitors, is the value the answer claims.
                const QString formula = answertext::formula(a);
                const Frac drawn = formulaValue(PartKind::Capacitor, -12, formula);
                // The drawn value is in pF, so it is brought to farads first. The margin is
                // relative and covers the rounding of the doubles.
                QVERIFY2(std::abs(toDouble(drawn) * 1e-12 / answerValue(a) - 1) < 1e-12, qPrintable(formula));
                // And no network of k parts comes nearer.
                std::optional<Frac> best;
                for (const RefNet& n : all)
                    if (n.count == k && (!best || cmp(distance(n.value, target), *best) < 0))
                        best = distance(n.value, target);
                QVERIFY(best);
                // Distances are compared, not networks, so another network equally near, on either
                // side of the target, is accepted. The equality also fails if the engine's answer
                // is nearer than the reference allows, as when it uses a part that doesn't count.
                QVERIFY2(cmp(distance(drawn, target), *best) == 0,
                    qPrintable(formula + u" for "_s + q(formatKindValue(PartKind::Capacitor, r.target))));
            }
            ++checked;
        }
    }
    // Out of 300 targets drawn, 150 for each set.
    QVERIFY(checked > 250);
}

void TestComposeKinds::capacitorsAreDualToResistors()
{
    // The same numbers as ohms and as farads: the engine gives the same networks, drawn with series
    // and parallel swapped, and each drawing valued by its kind's physics gives the same value.
    const std::vector<Decimal> values = readPartList("10 22 33 47 100 220 470").values;
    const auto resistors = ownSet(values, PartKind::Resistor).set;
    const auto capacitors = ownSet(values, PartKind::Capacitor).set;
    QVERIFY(resistors && capacitors);
    auto bare = [](QString formula, bool swap) {
        // Works while the parts are written in plain Ом and Ф. A part of 4700 would be written as
        // 4,7 кОм and keep its unit, so keep the list to values without a prefix.
        formula.remove(u" Ом"_s).remove(u" Ф"_s);
        if (swap) {
            // The # holds the place of the old plus signs. Replacing directly would merge both
            // operators into one.
            formula.replace(u'+', u'#').replace(u'∥', u'+').replace(u'#', u'∥');
        }
        return formula;
    };
    std::mt19937 rng(7);
    for (int t = 0; t < 200; ++t) {
        Request r;
        // Targets from 3 to 900 in steps of 0,1. The number of parts is drawn from the same
        // generator afterwards, so changing the order of the draws changes the cases.
        r.target = valuecode::makeDecimal(std::to_string(std::uniform_int_distribution<int>(30, 9000)(rng)), -1);
        r.maxParts = std::uniform_int_distribution<int>(1, 4)(rng);
        const Result ohms = search(*resistors, r), farads = search(*capacitors, r);
        QCOMPARE(int(farads.refusal), int(ohms.refusal));
        // Must come before the loop, which uses the resistors' count to index both lists.
        QCOMPARE(farads.bestTen.size(), ohms.bestTen.size());
        for (std::size_t k = 0; k < ohms.bestTen.size(); ++k) {
            const Answer &x = ohms.bestTen[k], &y = farads.bestTen[k];
            // The shape is the same for both kinds and the answers agree rank by rank; the swap of
            // series and parallel shows in the drawn formula alone.
            QVERIFY(y.parts == x.parts && y.shape == x.shape);
            QCOMPARE(answertext::deviation(y), answertext::deviation(x));
            QCOMPARE(bare(answertext::formula(y), true), bare(answertext::formula(x), false));
            const Frac asResistors = formulaValue(PartKind::Resistor, 0, answertext::formula(x));
            const Frac asCapacitors = formulaValue(PartKind::Capacitor, 0, answertext::formula(y));
            // For example, 10 Ом + 22 Ом and 10 Ф ∥ 22 Ф both come to 32/1, so the unit 0 lets the
            // bare numbers be compared exactly.
            QVERIFY(cmp(asResistors, asCapacitors) == 0);
        }
    }
}

// Runs the tests with a core application, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_GUILESS_MAIN(TestComposeKinds)
#include "tst_composekinds.moc"
