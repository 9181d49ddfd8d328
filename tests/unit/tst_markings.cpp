// SPDX-FileCopyrightText: 2026 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "coilbands.h"
#include "decimal.h"
#include "markings.h"

using namespace markings;
using namespace Qt::StringLiterals;

// Table-driven tests for the code that reads part markings into values and writes values as
// markings. One set of rows feeds markings to the reader and compares readable result lines or
// refusals; another asks the writer for markings of a value; a round trip joins the two by reading
// back what was written. Coil colour bands go through a reader of their own, and the last test
// pins the wording of formatted values. The declarations here let the library's types serve as
// columns of the data tables.
Q_DECLARE_METATYPE(markings::PartKind)
Q_DECLARE_METATYPE(valuecode::Decimal)
Q_DECLARE_METATYPE(std::vector<markings::Band>)

namespace {

// Passes the length explicitly, since a string_view need not end in a null character.
QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// These three stand for the asked kind in the row tables, and two tests loop over them to cover
// each kind.
constexpr PartKind R = PartKind::Resistor;
constexpr PartKind C = PartKind::Capacitor;
constexpr PartKind L = PartKind::Coil;

// Puts the kind before each reading, as in "резистор: 100 кОм", and keeps the reader's order,
// which the tests check.
QStringList linesOf(const Readings& r)
{
    QStringList out;
    for (const Reading& reading : r.readings)
        out << q(kindName(reading.kind)) + u": "_s + q(readingLine(reading));
    return out;
}

// `number` (with a comma) × 10^power, exactly.
Decimal value(const char* number, int power)
{
    const valuecode::Parsed p = valuecode::parseValue(number);
    // Stops the whole run on a mistyped number in a table, so no test goes on with a wrong
    // expectation.
    if (p.status != valuecode::ParseStatus::Ok)
        qFatal("not a number: %s", number);
    Decimal d = p.value;
    // Shifting the exponent multiplies by a power of ten without rounding: "4,7" with -9 is 4,7 nF
    // in farads. Zero is left as parsed, since it has no magnitude to shift.
    if (!d.isZero())
        d.exponent += power;
    return d;
}

// Whether every wanted line starts one of the lines, in the same order; the first wanted starts the first line.
QString missing(const QStringList& lines, const QStringList& wanted)
{
    // The most likely reading must come first, so the first wanted line is compared with the first
    // line alone. An empty wanted list passes.
    if (!wanted.isEmpty() && (lines.isEmpty() || !lines.first().startsWith(wanted.first())))
        return u"the first reading is not "_s + wanted.first();
    // One forward pass over the lines: with lines A, B, C the wanted A, C pass, while A, C, B fail
    // at B because the search does not go back.
    qsizetype at = 0;
    for (const QString& w : wanted) {
        while (at < lines.size() && !lines[at].startsWith(w))
            ++at;
        if (at == lines.size())
            return u"no reading (in this order) starts "_s + w;
        // Moves past the match, so one line cannot satisfy two wanted entries.
        ++at;
    }
    return {};
}

QStringList textsOf(const Markings& m)
{
    QStringList out;
    for (const Marking& k : m.markings)
        out << q(k.text);
    return out;
}

} // namespace

// Qt Test pairs each slot with the one named the same plus _data and runs it once per row, so both
// names must change together.
class TestMarkings : public QObject {
    Q_OBJECT

private slots:
    void reads_data();
    void reads();
    void refuses_data();
    void refuses();
    void writes_data();
    void writes();
    void everyMarkingReadsBack_data();
    void everyMarkingReadsBack();
    void coilBands_data();
    void coilBands();
    void formatsAsRussianUsersWrite_data();
    void formatsAsRussianUsersWrite();
};

// Each wanted entry is a beginning of a line, so a row may stop where the rest does not matter.
// Several Cyrillic and Latin letters here look alike but mean different things; retyping one in
// the other alphabet changes the test.
void TestMarkings::reads_data()
{
    QTest::addColumn<QString>("marking");
    QTest::addColumn<PartKind>("kind");
    QTest::addColumn<QStringList>("wanted");

    const auto row = [](const char* name, const QString& marking, PartKind kind, const QStringList& wanted) {
        QTest::newRow(name) << marking << kind << wanted;
    };
    const QString cap = u"конденсатор: "_s;
    const QString res = u"резистор: "_s;
    const QString coil = u"катушка: "_s;

    // Figures in pF.
    row("104 every kind", u"104"_s, C,
        {cap + u"0,1 мкФ = 100 нФ — код из трёх цифр"_s, res + u"100 кОм"_s, coil + u"100 мГн"_s});
    // The same readings as above, but the asked kind leads and the other kinds follow.
    row("104 asked as a resistor", u"104"_s, R, {res + u"100 кОм"_s, cap + u"0,1 мкФ"_s, coil + u"100 мГн"_s});
    // The third digit counts zeros: 10 × 10^0 is 10 pF, not 100.
    row("100 is 10 pF", u"100"_s, C, {cap + u"10 пФ — код"_s});
    row("471", u"471"_s, C, {cap + u"470 пФ — код"_s});
    // A last digit of 9 means ×0,1, so 47 gives 4,7 pF; 8 means ×0,01, so 22 in the next row gives
    // 0,22 pF.
    row("479 ×0,1", u"479"_s, C, {cap + u"4,7 пФ — код"_s});
    row("228 ×0,01", u"228"_s, C, {cap + u"0,22 пФ — код"_s});
    // 10 × 10^7 pF is 100 µF. The reading is accepted but must carry the remark about multiplier
    // 7.
    row("107 with a warning", u"107"_s, C,
        {cap
            + u"100 мкФ — код из трёх цифр, пФ, множитель 7 у производителей танталовых (множитель 7 в таблицах стандарта не используется)"_s});
    // Two digits have no multiplier and are the picofarads themselves.
    row("47 as written", u"47"_s, C, {cap + u"47 пФ — число пикофарад"_s});
    // A leading point switches the unit from picofarads to microfarads.
    row(".1 is µF", u".1"_s, C, {cap + u"0,1 мкФ = 100 нФ — дробь"_s});
    row(".047", u".047"_s, C, {cap + u"0,047 мкФ = 47 нФ"_s});
    // A letter for the decimal mark.
    row("4p7", u"4p7"_s, C, {cap + u"4,7 пФ — буква вместо запятой (МЭК)"_s});
    row("47p", u"47p"_s, C, {cap + u"47 пФ"_s});
    row("4n7", u"4n7"_s, C, {cap + u"4700 пФ = 4,7 нФ"_s});
    // A letter in front stands for "0,": n47 is 0,47 nF, that is 470 pF.
    row("n47", u"n47"_s, C, {cap + u"470 пФ — буква"_s});
    row("4µ7", u"4µ7"_s, C, {cap + u"4,7 мкФ"_s});
    row("4u7", u"4u7"_s, C, {cap + u"4,7 мкФ"_s});
    row("µ47", u"µ47"_s, C, {cap + u"0,47 мкФ = 470 нФ"_s});
    row("0R5", u"0R5"_s, C, {cap + u"0,5 пФ — R вместо запятой, пФ (производители)"_s});
    row("R50", u"R50"_s, C, {cap + u"0,5 пФ"_s});
    // One marking, three units: R is the decimal mark for pF in capacitors, ohms in resistors and
    // µH in coils.
    row("4R7 capacitor", u"4R7"_s, C, {cap + u"4,7 пФ"_s, res + u"4,7 Ом"_s, coil + u"4,7 мкГн"_s});
    row("4R7 resistor", u"4R7"_s, R,
        {res + u"4,7 Ом — буквенный код (МЭК)"_s, cap + u"4,7 пФ"_s, coil + u"4,7 мкГн"_s});
    row("4R7 coil", u"4R7"_s, L, {coil + u"4,7 мкГн — R вместо запятой"_s, res + u"4,7 Ом"_s, cap + u"4,7 пФ"_s});
    row("1П5", u"1П5"_s, C, {cap + u"1,5 пФ — советская маркировка"_s});
    row("15П", u"15П"_s, C, {cap + u"15 пФ — советская"_s});
    // Cyrillic Н marks nanofarads, and in front it makes the figures a fraction: 0,15 nF is 150
    // pF. After them, 15Н is 15 nF.
    row("Н15", u"Н15"_s, C, {cap + u"150 пФ — советская маркировка"_s});
    row("1Н5", u"1Н5"_s, C, {cap + u"1500 пФ = 1,5 нФ — советская маркировка"_s});
    row("15Н", u"15Н"_s, C, {cap + u"0,015 мкФ = 15 нФ"_s});
    row("М15", u"М15"_s, C, {cap + u"0,15 мкФ = 150 нФ — советская маркировка"_s});
    row("1М5", u"1М5"_s, C, {cap + u"1,5 мкФ"_s});
    row("100М", u"100М"_s, C, {cap + u"100 мкФ"_s});
    // Lower-case m is ambiguous, so both readings are required, with millifarads first.
    row("1m5 both ways", u"1m5"_s, C,
        {cap + u"1500 мкФ = 1,5 мФ — m — миллифарады (МЭК)"_s,
            cap + u"1,5 мкФ — m — микрофарады (советская привычка)"_s});
    // Tolerance letters, Latin and Cyrillic; below 10 pF in pF.
    row("B below 10 pF", u"1p0B"_s, C, {cap + u"1 пФ, ±0,1 пФ"_s});
    // 101 is 100 pF, so B is a percentage here; on the 1 pF part above the same letter is an
    // absolute ±0,1 pF.
    row("B above", u"101B"_s, C, {cap + u"100 пФ, ±0,1 %"_s});
    row("2p2B", u"2p2B"_s, C, {cap + u"2,2 пФ, ±0,1 пФ"_s});
    row("Ж", u"1p0Ж"_s, C, {cap + u"1 пФ, ±0,1 пФ"_s});
    row("C", u"1p5C"_s, C, {cap + u"1,5 пФ, ±0,25 пФ"_s});
    row("У", u"1p5У"_s, C, {cap + u"1,5 пФ, ±0,25 пФ"_s});
    row("Д", u"1p5Д"_s, C, {cap + u"1,5 пФ, ±0,5 пФ"_s});
    row("E", u"101E"_s, C, {cap + u"100 пФ, ±0,5 %"_s});
    row("F", u"101F"_s, C, {cap + u"100 пФ, ±1 %"_s});
    // The change to picofarads below 10 pF applies to capacitors alone; for the resistor and the
    // coil F stays ±1 %.
    row("4R7F per kind", u"4R7F"_s, C, {cap + u"4,7 пФ, ±1 пФ"_s, res + u"4,7 Ом, ±1 %"_s, coil + u"4,7 мкГн, ±1 %"_s});
    // This is the Cyrillic Р, equal to F. The Latin P further down means +100/−0 %.
    row("Р below 10 pF", u"4p7Р"_s, C, {cap + u"4,7 пФ, ±1 пФ"_s});
    row("G", u"4p7G"_s, C, {cap + u"4,7 пФ, ±2 пФ"_s});
    row("Л", u"101Л"_s, C, {cap + u"100 пФ, ±2 %"_s});
    row("H", u"101H"_s, C, {cap + u"100 пФ, ±3 %"_s});
    row("И", u"101И"_s, C, {cap + u"100 пФ, ±5 %"_s});
    // Cyrillic С is ±10 %, while Latin C on a value above 10 pF is read as a voltage, as the 104C
    // row shows.
    row("С", u"101С"_s, C, {cap + u"100 пФ, ±10 %"_s});
    // Cyrillic В is ±20 %, against ±0,1 % for the Latin B above.
    row("В", u"101В"_s, C, {cap + u"100 пФ, ±20 %"_s});
    row("L", u"101L"_s, C, {cap + u"100 пФ, ±15 %"_s});
    row("103N", u"103N"_s, C, {cap + u"0,01 мкФ = 10 нФ, ±30 %"_s});
    row("Ф", u"103Ф"_s, C, {cap + u"0,01 мкФ = 10 нФ, ±30 %"_s});
    row("P", u"104P"_s, C, {cap + u"0,1 мкФ = 100 нФ, +100/−0 %"_s});
    row("Z", u"104Z"_s, C, {cap + u"0,1 мкФ = 100 нФ, +80/−20 %"_s});
    // K is a tolerance after a capacitor's figures but kilo-ohms for a resistor, so the value
    // changes with the kind.
    row("47K both kinds", u"47K"_s, C, {cap + u"47 пФ, ±10 %"_s, res + u"47 кОм"_s});
    // Voltage codes, written voltages and tantalum letters.
    row("0G", u"0G"_s, C, {cap + u"4 В — код напряжения EIA"_s});
    row("0J", u"0J"_s, C, {cap + u"6,3 В — код напряжения EIA"_s});
    row("1A", u"1A"_s, C, {cap + u"10 В"_s});
    row("1C", u"1C"_s, C, {cap + u"16 В"_s});
    row("1V", u"1V"_s, C, {cap + u"35 В"_s});
    row("2Q", u"2Q"_s, C, {cap + u"110 В"_s});
    row("2B", u"2B"_s, C, {cap + u"125 В"_s});
    row("2Z", u"2Z"_s, C, {cap + u"180 В"_s});
    row("2P", u"2P"_s, C, {cap + u"220 В"_s});
    row("2F", u"2F"_s, C, {cap + u"315 В"_s});
    row("2W", u"2W"_s, C, {cap + u"450 В"_s});
    row("2K", u"2K"_s, C, {cap + u"800 В"_s});
    row("3A", u"3A"_s, C, {cap + u"1000 В"_s});
    // 1N fits two schemes. The capacitance comes first, and the voltage reading names the code
    // because makers differ: the next row has 1U for the same 75 V.
    row("1N is 1 nF or 75 V", u"1N"_s, C,
        {cap + u"1000 пФ = 1 нФ"_s, cap + u"75 В — код напряжения 1N (одни производители)"_s});
    row("1U is 75 V", u"1U"_s, C, {cap + u"1 мкФ"_s, cap + u"75 В — код напряжения 1U (другие производители)"_s});
    row("25V", u"25V"_s, C, {cap + u"25 В — напряжение"_s});
    // V can stand in the place of the decimal mark, as the other unit letters do.
    row("6V3", u"6V3"_s, C, {cap + u"6,3 В"_s});
    row("63В", u"63В"_s, C, {cap + u"63 В"_s});
    // A letter in front of three digits is a voltage: 47 × 10^5 pF is 4,7 µF, and A is 10 V. In
    // the next row the letter stands behind.
    row("A475", u"A475"_s, C, {cap + u"4,7 мкФ, 10 В — буква напряжения (производители танталовых)"_s});
    row("107C", u"107C"_s, C, {cap + u"100 мкФ, 16 В"_s});
    // Latin C is a tolerance in picofarads below 10 pF; at 100 nF that does not apply, and the
    // voltage 16 V remains.
    row("C above 10 pF is a voltage", u"104C"_s, C, {cap + u"0,1 мкФ = 100 нФ, 16 В"_s});
    // The case of the letter counts: lower-case e is 2,5 V, while an upper-case E after the digits
    // was a tolerance above.
    row("e105", u"e105"_s, C, {cap + u"1 мкФ, 2,5 В"_s});
    row("T after", u"106T"_s, C, {cap + u"10 мкФ, 50 В"_s});
    // J is both a tolerance and a voltage letter, so both readings are wanted, the tolerance
    // first.
    row("J both ways", u"104J"_s, C, {cap + u"0,1 мкФ = 100 нФ, ±5 %"_s, cap + u"0,1 мкФ = 100 нФ, 6,3 В"_s});
    // Whole labels.
    row("2A104J", u"2A104J"_s, C, {cap + u"0,1 мкФ = 100 нФ, ±5 %, 100 В"_s});
    // Digits after the tolerance letter are the voltage written out, not another code.
    row("473J250", u"473J250"_s, C, {cap + u"0,047 мкФ = 47 нФ, ±5 %, 250 В"_s});
    row(".1K63", u".1K63"_s, C, {cap + u"0,1 мкФ = 100 нФ, ±10 %, 63 В"_s});
    row("104K 50V", u"104K 50V"_s, C, {cap + u"0,1 мкФ = 100 нФ, ±10 %, 50 В"_s});
    // Outer and repeated spaces are ignored, also between a number and its unit.
    row("104K 50 V", u" 104K  50 V "_s, C, {cap + u"0,1 мкФ = 100 нФ, ±10 %, 50 В"_s});
    // A line break parts the pieces of a label just as a space does.
    row("over two lines", u"104K\n50V"_s, C, {cap + u"0,1 мкФ = 100 нФ, ±10 %, 50 В"_s});
    row("470µF 25V", u"470µF 25V"_s, C, {cap + u"470 мкФ, 25 В — число и единица; напряжение"_s});
    row("470MFD", u"470MFD"_s, C, {cap + u"470 мкФ — число и единица"_s});
    row("470 мкФ", u"470 мкФ"_s, C, {cap + u"470 мкФ"_s});
    row("4,7n", u"4,7n"_s, C, {cap + u"4700 пФ = 4,7 нФ — число и единица"_s});
    row("4,7 н", u"4,7 н"_s, C, {cap + u"4700 пФ = 4,7 нФ"_s});
    row("0,1 мк", u"0,1 мк"_s, C, {cap + u"0,1 мкФ = 100 нФ"_s});
    // The F belongs to the unit nF here and must not be read as ±1 %.
    row("4,7nF is no tolerance", u"4,7nF"_s, C, {cap + u"4700 пФ = 4,7 нФ — число и единица"_s});
    // K and L follow the unit in turn: first the tolerance, then the letter of the temperature
    // group.
    row("33pKL", u"33pKL"_s, C, {cap + u"33 пФ, ±10 %, группа М75: ТКЕ −75 ppm/K, буква L, корпус голубой"_s});
    // Temperature characteristics.
    row("C0G", u"C0G"_s, C, {cap + u"C0G = NP0: ТКЕ 0 ± 30 ppm/K — EIA-198, класс 1"_s});
    // The letter O typed for the digit 0 is accepted, and the answer shows the proper spelling.
    row("COG typed with O", u"COG"_s, C, {cap + u"C0G = NP0: ТКЕ 0 ± 30 ppm/K"_s});
    row("NP0", u"NP0"_s, C, {cap + u"NP0 = C0G: ТКЕ 0 ± 30 ppm/K"_s});
    row("U2J", u"U2J"_s, C, {cap + u"U2J = N750: ТКЕ −750 ± 120 ppm/K"_s});
    row("P2G", u"P2G"_s, C, {cap + u"P2G = N150: ТКЕ −150 ± 30 ppm/K"_s});
    row("M7G", u"M7G"_s, C, {cap + u"M7G = P100: ТКЕ +100 ± 30 ppm/K"_s});
    row("P3K", u"P3K"_s, C, {cap + u"P3K = N1500: ТКЕ −1500 ± 250 ppm/K"_s});
    row("X7R", u"X7R"_s, C, {cap + u"X7R: от −55 до +125 °C ёмкость меняется на ±15 % — EIA-198, класс 2"_s});
    row("Y5V", u"Y5V"_s, C, {cap + u"Y5V: от −30 до +85 °C ёмкость меняется на +22/−82 %"_s});
    row("Z5U", u"Z5U"_s, C, {cap + u"Z5U: от +10 до +85 °C ёмкость меняется на +22/−56 %"_s});
    row("П100", u"П100"_s, C, {cap + u"группа П100: ТКЕ +100 ppm/K, буква A, корпус синий"_s});
    row("П33", u"П33"_s, C, {cap + u"группа П33: ТКЕ +33 ppm/K, буква N, корпус серый"_s});
    row("МП0", u"МП0"_s, C, {cap + u"группа МП0: ТКЕ 0 ppm/K, буква C, корпус голубой"_s});
    // М47 is a temperature group and also 0,47 µF in the Soviet style; the group must come first.
    row("М47 group or µF", u"М47"_s, C,
        {cap + u"группа М47: ТКЕ −47 ppm/K, буква M, корпус голубой"_s, cap + u"0,47 мкФ = 470 нФ — советская"_s});
    row("М1500", u"М1500"_s, C, {cap + u"группа М1500: ТКЕ −1500 ppm/K, буква U, корпус зелёный"_s});
    row("Н90", u"Н90"_s, C,
        {cap + u"группа Н90: изменение ёмкости ±90 % в интервале температур, буква F, корпус оранжевый"_s});
    // The SMD two-character code; case matters.
    row("S3", u"S3"_s, C, {cap + u"4700 пФ = 4,7 нФ — код SMD из двух знаков"_s});
    row("A3", u"A3"_s, C, {cap + u"1000 пФ = 1 нФ — код SMD"_s});
    // Same digit, other case, other figure: A3 is 1 × 10^3 pF, a3 is 2,5 × 10^3 pF.
    row("a3", u"a3"_s, C, {cap + u"2500 пФ = 2,5 нФ — код SMD"_s});
    // A 9 is ×0,1 in this code too: J stands for 2,2, giving 0,22 pF.
    row("J9 ×0,1", u"J9"_s, C, {cap + u"0,22 пФ — код SMD"_s});
    // Coils.
    row("coil 101", u"101"_s, L,
        {coil + u"100 мкГн — код из трёх цифр, мкГн"_s,
            coil + u"0,1 мкГн = 100 нГн — код из трёх цифр в нГн (у одного производителя)"_s, res + u"100 Ом"_s,
            cap + u"100 пФ"_s});
    row("coil R47", u"R47"_s, L, {coil + u"0,47 мкГн = 470 нГн"_s});
    // For coils N is the decimal mark in nanohenries, where R marks microhenries.
    row("coil 2N7", u"2N7"_s, L, {coil + u"2,7 нГн — N вместо запятой"_s});
    row("coil 27N", u"27N"_s, L, {coil + u"27 нГн"_s});
    row("coil N42", u"N42"_s, L, {coil + u"0,42 нГн — N вместо запятой, нГн"_s});
    row("coil 4,7 мкГн", u"4,7 мкГн"_s, L, {coil + u"4,7 мкГн — число и единица"_s});
    row("coil 100nH", u"100nH"_s, L, {coil + u"0,1 мкГн = 100 нГн"_s});
    row("coil L", u"101L"_s, L, {coil + u"100 мкГн, ±15 %"_s});
    // ±25 % for V is a coil's meaning; in the capacitor rows V stands for volts.
    row("coil V", u"101V"_s, L, {coil + u"100 мкГн, ±25 %"_s});
    row("coil N", u"101N"_s, L, {coil + u"100 мкГн, ±30 %"_s});
    // On a coil marked in nH the letter is an absolute tolerance in nanohenries, and C is 0,2 here
    // against 0,25 pF for capacitors.
    row("coil C in nH", u"2N7C"_s, L, {coil + u"2,7 нГн, ±0,2 нГн"_s});
    row("coil S in nH", u"2N7S"_s, L, {coil + u"2,7 нГн, ±0,3 нГн"_s});
    row("coil D in nH", u"2N7D"_s, L, {coil + u"2,7 нГн, ±0,5 нГн"_s});
    // Resistors: the letter code.
    row("R47", u"R47"_s, R, {res + u"0,47 Ом — буквенный код (МЭК)"_s});
    row("47R", u"47R"_s, R, {res + u"47 Ом"_s});
    row("4K7", u"4K7"_s, R, {res + u"4,7 кОм"_s});
    // К in front reads as 0,47 kΩ, so 470 Ω; the line also says that Russian letters were used.
    row("К47", u"К47"_s, R, {res + u"470 Ом — буквенный код, русские буквы"_s});
    row("1M0", u"1M0"_s, R, {res + u"1 МОм"_s});
    row("4Е7", u"4Е7"_s, R, {res + u"4,7 Ом — буквенный код, Е вместо R (до 1984 г.)"_s});
    row("1Г5", u"1Г5"_s, R, {res + u"1,5 ГОм"_s});
    // Teraohms are accepted but shown in gigaohms: 2,2 TΩ is 2200 ГОм.
    row("2Т2", u"2Т2"_s, R, {res + u"2200 ГОм"_s});
    row("4K7J", u"4K7J"_s, R, {res + u"4,7 кОм, ±5 %"_s});
    row("4К7И", u"4К7И"_s, R, {res + u"4,7 кОм, ±5 %"_s});
    row("1M0F", u"1M0F"_s, R, {res + u"1 МОм, ±1 %"_s});
    row("Ж", u"1K0Ж"_s, R, {res + u"1 кОм, ±0,1 %"_s});
    row("У", u"1K0У"_s, R, {res + u"1 кОм, ±0,25 %"_s});
    row("Д", u"1K0Д"_s, R, {res + u"1 кОм, ±0,5 %"_s});
    row("Р", u"1K0Р"_s, R, {res + u"1 кОм, ±1 %"_s});
    row("Л", u"1K0Л"_s, R, {res + u"1 кОм, ±2 %"_s});
    row("С", u"1K0С"_s, R, {res + u"1 кОм, ±10 %"_s});
    row("В", u"1K0В"_s, R, {res + u"1 кОм, ±20 %"_s});
}

void TestMarkings::reads()
{
    QFETCH(QString, marking);
    QFETCH(PartKind, kind);
    QFETCH(QStringList, wanted);
    const Readings r = readMarking(marking.toStdString(), kind);
    QVERIFY2(r.ok(), qPrintable(q(r.refusal)));
    // A successful result must also carry no refusal text.
    QVERIFY(r.refusal.empty());
    const QStringList lines = linesOf(r);
    const QString problem = missing(lines, wanted);
    // On failure the message lists the lines that came back, so a changed order or wording shows
    // at once.
    QVERIFY2(problem.isEmpty(), qPrintable(problem + u"\n  "_s + lines.join(u"\n  "_s)));
}

// The markings are raw bytes, not QString, because one row must hand the reader invalid UTF-8.
void TestMarkings::refuses_data()
{
    QTest::addColumn<QByteArray>("marking");
    QTest::addColumn<QString>("why");
    QTest::newRow("104X") << QByteArray("104X") << u"После «104» знак «X» не означает"_s;
    // Blanks alone count as nothing entered.
    QTest::newRow("empty") << QByteArray("  ") << u"Маркировка не введена."_s;
    QTest::newRow("not UTF-8") << QByteArray("10\xff") << u"Текст не читается."_s;
    QTest::newRow("letters") << QByteArray("QQQ") << u"«QQQ» не похоже ни на одну маркировку."_s;
    // S3 is a valid code in the reading table; no figure belongs to the lower-case s.
    QTest::newRow("lower-case SMD letter unused") << QByteArray("s3") << u"не похоже"_s;
    QTest::newRow("a second mark") << QByteArray("4n7n") << u"После «4n7» знак «n»"_s;
    // A character that cannot be displayed appears as "?" in the message instead of itself.
    QTest::newRow("control character shown") << QByteArray("104\x01") << u"После «104» знак «?»"_s;
    QTest::newRow("too long") << QByteArray("12345678901234567") << u"Слишком длинно"_s;
    QTest::newRow("two voltages") << QByteArray("25V 50V") << u"дважды"_s;
}

void TestMarkings::refuses()
{
    QFETCH(QByteArray, marking);
    QFETCH(QString, why);
    // The refusal must hold whichever kind is asked for, since the reader also tries the other
    // kinds.
    for (PartKind kind : {R, C, L}) {
        const Readings r = readMarking(marking.toStdString(), kind);
        QVERIFY2(!r.ok(), qPrintable(linesOf(r).join(u"; "_s)));
        QVERIFY2(q(r.refusal).contains(why), r.refusal.c_str());
    }
}

// Values are in farads, henries or ohms. A null tolerance and an empty voltage mean none was
// given. The wanted texts must be present but need not be the whole result; an empty refusal
// column demands that there be none.
void TestMarkings::writes_data()
{
    QTest::addColumn<PartKind>("kind");
    QTest::addColumn<Decimal>("value");
    QTest::addColumn<char>("tolerance");
    QTest::addColumn<QString>("volts");
    QTest::addColumn<QStringList>("wanted");
    QTest::addColumn<QString>("refusal");

    // 100 nF is 10 × 10^4 pF, hence 104. In the two-character code it is A5, 1 × 10^5 pF.
    QTest::newRow("100 nF") << C << value("100", -9) << '\0' << QString()
                            << QStringList {u"104"_s, u".1"_s, u"100n"_s, u"µ1"_s, u"М1"_s, u"100Н"_s, u"A5"_s}
                            << QString();
    // The voltage appears either as the EIA code 2A in front or as plain digits behind the
    // tolerance letter.
    QTest::newRow("100 nF ±5 % 100 V") << C << value("100", -9) << 'J' << u"100"_s
                                       << QStringList {u"104J"_s, u"2A104J"_s, u"104J100"_s, u".1J100"_s, u"100nJ"_s,
                                              u"100НИ"_s}
                                       << QString();
    QTest::newRow("47 nF ±5 % 250 V") << C << value("47", -9) << 'J' << u"250"_s
                                      << QStringList {u"473J"_s, u"2E473J"_s, u"473J250"_s} << QString();
    // Two codes exist for 75 V, and both must be offered.
    QTest::newRow("75 V both codes") << C << value("10", -9) << '\0' << u"75"_s << QStringList {u"1N103"_s, u"1U103"_s}
                                     << QString();
    QTest::newRow("tantalum 4,7 µF 10 V")
        << C << value("4,7", -6) << '\0' << u"10"_s
        << QStringList {u"475"_s, u"1A475"_s, u"A475"_s, u"475A"_s, u"4µ7"_s} << QString();
    QTest::newRow("470 pF") << C << value("470", -12) << 'K' << QString()
                            << QStringList {u"471K"_s, u"470pK"_s, u"n47K"_s, u"Н47С"_s} << QString();
    // 4,7 pF needs the ×0,1 digit, giving 479. S0 holds just the value, so it appears without the
    // tolerance.
    QTest::newRow("4,7 pF ±0,25 pF") << C << value("4,7", -12) << 'C' << QString()
                                     << QStringList {u"479C"_s, u"4p7C"_s, u"4П7У"_s, u"4R7C"_s, u"S0"_s} << QString();
    QTest::newRow("0,22 pF") << C << value("0,22", -12) << '\0' << QString()
                             << QStringList {u"228"_s, u"p22"_s, u"J9"_s} << QString();
    QTest::newRow("33 pF as written") << C << value("33", -12) << '\0' << QString()
                                      << QStringList {u"330"_s, u"33"_s, u"33p"_s} << QString();
    QTest::newRow("4,7 nF two-character") << C << value("4,7", -9) << '\0' << QString()
                                          << QStringList {u"472"_s, u"4n7"_s, u"4Н7"_s, u"S3"_s} << QString();
    QTest::newRow("100 µF tantalum") << C << value("100", -6) << '\0' << u"16"_s
                                     << QStringList {u"107"_s, u"C107"_s, u"107C"_s, u"100µ"_s} << QString();
    // 1,5 mF is 15 × 10^8 pF, but a last digit of 8 means ×0,01, so three digits cannot write it.
    // One form may be refused while another, 1m5, is still given.
    QTest::newRow("1,5 mF") << C << value("1,5", -3) << '\0' << QString() << QStringList {u"1m5"_s}
                            << u"Код из трёх цифр: от 0,1 пФ"_s;
    QTest::newRow("4,75 nF refused in three digits")
        << C << value("4,75", -9) << '\0' << QString() << QStringList {u"4n75"_s}
        << u"Код из трёх цифр: 4750 пФ = 4,75 нФ — три значащие цифры, а код несёт две."_s;
    // A tolerance that does not fit the value is refused, yet the marking without it is still
    // offered.
    QTest::newRow("C above 10 pF refused") << C << value("100", -12) << 'C' << QString() << QStringList {u"101"_s}
                                           << u"Допуск C пишут только ниже 10 пФ."_s;
    QTest::newRow("7 V has no code") << C << value("1", -6) << '\0' << u"7"_s << QStringList {u"105"_s}
                                     << u"Код напряжения EIA для 7 В нет."_s;

    // A coil's figures are in µH: 10 × 10^1 is 101, and the bands follow the same digits. The
    // five-band form opens with a wide silver band.
    QTest::newRow("coil 100 µH") << L << value("100", -6) << 'K' << QString()
                                 << QStringList {u"101K"_s, u"Коричневый, Чёрный, Коричневый, Серебристый"_s,
                                        u"Серебристый (широкая), Коричневый, Чёрный, Коричневый, Серебристый"_s}
                                 << QString();
    // The four-band code uses gold as the multiplier ×0,1 after 22; the military one puts gold
    // between the two figures as the decimal mark.
    QTest::newRow("coil 2,2 µH military") << L << value("2,2", -6) << 'J' << QString()
                                          << QStringList {u"2R2J"_s, u"Красный, Красный, Золотистый, Золотистый"_s,
                                                 u"Серебристый (широкая), Красный, Золотистый, Красный, Золотистый"_s}
                                          << QString();
    // With no tolerance the four-band code ends after three bands, but the military form names the
    // missing fifth band explicitly.
    QTest::newRow("coil 0,47 µH") << L << value("0,47", -6) << '\0' << QString()
                                  << QStringList {u"R47"_s, u"Жёлтый, Фиолетовый, Серебристый"_s,
                                         u"Серебристый (широкая), Золотистый, Жёлтый, Фиолетовый, нет полосы"_s}
                                  << QString();
    QTest::newRow("coil 2,7 nH") << L << value("2,7", -9) << 'S' << QString() << QStringList {u"2N7S"_s}
                                 << u"Цвета: допуска S"_s;
    // 0,3 H is 30 × 10^4 µH, hence 304. The nanohenry tolerance is dropped with a refusal.
    QTest::newRow("coil nH letter above 1 µH") << L << value("0,3", 0) << 'C' << QString() << QStringList {u"304"_s}
                                               << u"Допуск C в нГн пишут только ниже 1 мкГн."_s;
    // Three significant figures do not fit two figure bands, so this row checks the refusal and
    // requires no marking.
    QTest::newRow("coil 4,75 µH") << L << value("4,75", -6) << '\0' << QString() << QStringList()
                                  << u"Цвета: две цифровые полосы"_s;

    QTest::newRow("resistor 4,7 kΩ ±5 %")
        << R << value("4,7", 3) << 'J' << QString() << QStringList {u"4K7J"_s, u"4К7И"_s, u"472"_s} << QString();
    // 01E is the EIA-96 code: 01 stands for 100 and E for 10^4, which makes 1 MΩ.
    QTest::newRow("resistor 1 MΩ ±1 %") << R << value("1", 6) << 'F' << QString()
                                        << QStringList {u"1M0F"_s, u"1М0Р"_s, u"105"_s, u"01E"_s} << QString();
    QTest::newRow("resistor 0,47 Ω") << R << value("0,47", 0) << '\0' << QString() << QStringList {u"R47"_s, u"Е47"_s}
                                     << QString();
    QTest::newRow("resistor 470 Ω") << R << value("470", 0) << '\0' << QString()
                                    << QStringList {u"470R"_s, u"470Е"_s, u"471"_s} << QString();
    QTest::newRow("resistor H refused") << R << value("1", 3) << 'H' << QString() << QStringList {u"1K0"_s}
                                        << u"Допуска H у резисторов нет."_s;
}

void TestMarkings::writes()
{
    QFETCH(PartKind, kind);
    QFETCH(Decimal, value);
    QFETCH(char, tolerance);
    QFETCH(QString, volts);
    QFETCH(QStringList, wanted);
    QFETCH(QString, refusal);
    // The fetched variable named value hides the helper function, so the call needs the leading
    // ::.
    const std::optional<Decimal> v
        = volts.isEmpty() ? std::nullopt : std::optional(::value(volts.toUtf8().constData(), 0));
    const Markings m = markingsOf(kind, value, tolerance, v);
    const QStringList texts = textsOf(m);
    for (const QString& w : wanted)
        QVERIFY2(texts.contains(w), qPrintable(w + u" not in "_s + texts.join(u" | "_s)));
    QStringList refusals;
    for (const std::string& r : m.refusals)
        refusals << q(r);
    // Without an expected refusal any refusal fails the row; otherwise the expected piece must
    // occur among those returned.
    if (refusal.isEmpty())
        QVERIFY2(refusals.isEmpty(), qPrintable(refusals.join(u"; "_s)));
    else
        QVERIFY2(refusals.join(u"\n"_s).contains(refusal), qPrintable(refusals.join(u"; "_s)));
}

void TestMarkings::everyMarkingReadsBack_data()
{
    QTest::addColumn<PartKind>("kind");
    QTest::addColumn<Decimal>("value");
    // 4,75 has three significant figures, which the shorter codes cannot hold, so it exercises
    // partly refused values as well.
    const std::array<const char*, 8> mantissas = {"1", "1,5", "2,2", "3,3", "4,7", "6,8", "4,75", "9,1"};
    for (PartKind kind : {R, C, L}) {
        // The first power for each kind gives 0,1 pF for capacitors, 0,1 nH for coils and 0,01 Ω
        // for resistors.
        const int from = kind == C ? -13 : (kind == L ? -10 : -2);
        // Fourteen decades of eight figures for three kinds make 336 rows; resistors, for example,
        // reach 9,1 × 10^11 Ω.
        for (int power = from; power < from + 14; ++power)
            for (const char* m : mantissas)
                QTest::addRow("%s %s e%d", kindName(kind).data(), m, power) << kind << value(m, power);
    }
}

// Every marking a value is given reads back to that value as the same kind, with the tolerance it
// was given where it carries one (resistors' SMD codes carry none); colour bands through the band reader.
void TestMarkings::everyMarkingReadsBack()
{
    QFETCH(PartKind, kind);
    QFETCH(Decimal, value);
    for (char tolerance : {'\0', 'J'}) {
        const Markings m = markingsOf(kind, value, tolerance);
        // A value may be impossible to mark, but then the writer has to say why instead of
        // returning nothing at all.
        QVERIFY(!m.markings.empty() || !m.refusals.empty());
        for (const Marking& k : m.markings) {
            // The text of a colour marking is a list of colour names, which is not a marking to
            // read, so its bands are used.
            const Readings r = k.bands.empty() ? readMarking(k.text, kind) : readCoilBands(k.bands);
            // One matching reading is enough, because a marking can be ambiguous. With J given, a
            // reading without a tolerance passes, but one with a tolerance other than ±5 % does
            // not.
            const bool back = std::any_of(r.readings.begin(), r.readings.end(), [&](const Reading& x) {
                return x.kind == kind && x.value == value
                    && (tolerance == 0 || x.tolerance.empty() || x.tolerance == "±5 %");
            });
            QVERIFY2(back, qPrintable(q(k.text) + u" reads "_s + linesOf(r).join(u"; "_s) + q(r.refusal)));
        }
    }
}

// The wanted text is part of a reading in the first rows and part of a refusal in the last ones.
void TestMarkings::coilBands_data()
{
    QTest::addColumn<std::vector<Band>>("bands");
    QTest::addColumn<QString>("wanted");
    using enum Band;
    // Brown and black are 1 and 0, the second brown is ×10: 100 µH, and silver is ±10 %.
    QTest::newRow("100 µH ±10 %") << std::vector {Brown, Black, Brown, Silver}
                                  << u"100 мкГн, ±10 % — цветовой код, мкГн"_s;
    // Leaving the fourth band out means ±20 %. Yellow and violet give 47, gold ×0,1 makes it 4,7.
    QTest::newRow("no tolerance band") << std::vector {Yellow, Violet, Gold} << u"4,7 мкГн, ±20 %"_s;
    QTest::newRow("silver ×0,01") << std::vector {Red, Red, Silver, Gold} << u"0,22 мкГн = 220 нГн, ±5 %"_s;
    // Five bands starting with silver select the military code. Gold among the figures is the
    // decimal mark, so red, gold, red reads 2,2.
    QTest::newRow("military 2,2 µH") << std::vector {Silver, Red, Gold, Red, Gold}
                                     << u"2,2 мкГн, ±5 % — военная маркировка, пять полос"_s;
    QTest::newRow("military 0,22 µH") << std::vector {Silver, Gold, Red, Red, Silver}
                                      << u"0,22 мкГн = 220 нГн, ±10 %"_s;
    // Without gold the third figure band is a multiplier: 33 × 10 is 330 µH. None fills the fifth
    // place so that the count still selects the military code.
    QTest::newRow("military 330 µH") << std::vector {Silver, Orange, Orange, Brown, None} << u"330 мкГн, ±20 %"_s;
    // From here on the rows are refused, each for a colour in a place where it has no meaning or
    // for a wrong number of bands.
    QTest::newRow("gold as a figure") << std::vector {Gold, Red, Red, Gold} << u"Первые две полосы — цифры"_s;
    QTest::newRow("white multiplier") << std::vector {Red, Red, White, Gold} << u"Третья полоса — множитель"_s;
    QTest::newRow("green tolerance") << std::vector {Red, Red, Red, Green} << u"Четвёртая полоса — допуск"_s;
    QTest::newRow("military gold multiplier")
        << std::vector {Silver, Red, Red, Gold, Gold} << u"Военная маркировка: после"_s;
    QTest::newRow("six bands") << std::vector {Red, Red, Red, Red, Red, Red} << u"Полос три или четыре"_s;
}

void TestMarkings::coilBands()
{
    QFETCH(std::vector<Band>, bands);
    QFETCH(QString, wanted);
    const Readings r = readCoilBands(bands);
    // Uses the reading lines on success and the refusal otherwise, so one column serves both
    // outcomes.
    const QString got = r.ok() ? linesOf(r).join(u"; "_s) : q(r.refusal);
    QVERIFY2(got.contains(wanted), qPrintable(got));
}

void TestMarkings::formatsAsRussianUsersWrite_data()
{
    QTest::addColumn<PartKind>("kind");
    QTest::addColumn<Decimal>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("0,25 pF") << C << value("0,25", -12) << u"0,25 пФ"_s;
    QTest::newRow("470 pF") << C << value("470", -12) << u"470 пФ"_s;
    // Together with the next row this pins the switch of units: 9999 pF is still led by
    // picofarads, 10 nF already by microfarads.
    QTest::newRow("9999 pF") << C << value("9999", -12) << u"9999 пФ = 9,999 нФ"_s;
    QTest::newRow("10 nF") << C << value("10", -9) << u"0,01 мкФ = 10 нФ"_s;
    QTest::newRow("470 µF") << C << value("470", -6) << u"470 мкФ"_s;
    QTest::newRow("1 F") << C << value("1", 0) << u"1 Ф"_s;
    // Coils below 0,1 µH are shown in nanohenries here; at 100 nH, in the next row, microhenries
    // lead and nanohenries follow.
    QTest::newRow("2,7 nH") << L << value("2,7", -9) << u"2,7 нГн"_s;
    QTest::newRow("100 nH") << L << value("100", -9) << u"0,1 мкГн = 100 нГн"_s;
    QTest::newRow("100 mH") << L << value("100", -3) << u"100 мГн"_s;
    QTest::newRow("4,7 kΩ") << R << value("4,7", 3) << u"4,7 кОм"_s;
}

void TestMarkings::formatsAsRussianUsersWrite()
{
    QFETCH(PartKind, kind);
    QFETCH(Decimal, value);
    QFETCH(QString, text);
    // Compares the whole string, unlike the tests above, so a stray second unit fails too.
    QCOMPARE(q(formatValue(kind, value)), text);
}

// No application object is created; these tests need neither an event loop nor a window.
QTEST_APPLESS_MAIN(TestMarkings)
#include "tst_markings.moc"
