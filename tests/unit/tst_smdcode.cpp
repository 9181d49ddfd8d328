// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include <algorithm>
#include <climits>
#include <string>

#include "check.h"
#include "decimal.h"
#include "smd.h"

using namespace valuecode;
using namespace Qt::StringLiterals;

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

QString codesOf(const Decimal& value)
{
    QStringList out;
    for (const SmdCode& c : smdCodes(value))
        out << q(c.text);
    return out.join(u' ');
}

// What is wrong with the codes of a value: a family that should mark it and does not, or a
// code that reads back to another value, with another tolerance, or not at all. Empty when
// all is well. The value's own text, which goes into the value field, must parse back too.
QString roundTripProblem(const Decimal& value, qsizetype expectedLength)
{
    const std::vector<SmdCode> codes = smdCodes(value);
    const bool hasLength = std::any_of(codes.begin(), codes.end(),
        [&](const SmdCode& c) { return static_cast<qsizetype>(c.text.size()) == expectedLength; });
    if (!hasLength)
        return u"no code of %1 characters among «%2»"_s.arg(expectedLength).arg(codesOf(value));
    for (const SmdCode& c : codes) {
        const SmdReading r = readSmdCode(c.text);
        if (!r.ok())
            return q(c.text) + u" refused: "_s + q(smdLine(r));
        if (!(r.value == value) || r.form != c.form || r.toleranceHundredths != c.toleranceHundredths)
            return q(c.text) + u" reads "_s + q(smdLine(r));
    }
    const Parsed typed = parseValue(formatValue(value));
    if (typed.status != ParseStatus::Ok || !(typed.value == value))
        return u"its text does not parse back"_s;
    return {};
}

} // namespace

class TestSmdCode : public QObject {
    Q_OBJECT

private slots:
    void readsCodes_data();
    void readsCodes();
    void refusesWithOneLine_data();
    void refusesWithOneLine();
    void writesEveryCode_data();
    void writesEveryCode();
    void writesNoCodeFarOutside_data();
    void writesNoCodeFarOutside();
    void roundTrips();
};

void TestSmdCode::readsCodes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("form"); // SmdForm
    QTest::addColumn<QString>("line");

    const int three = int(SmdForm::ThreeDigits), four = int(SmdForm::FourDigits), r = int(SmdForm::WithR),
              eia = int(SmdForm::Eia96), jumper = int(SmdForm::Jumper);
    QTest::newRow("472") << "472" << three << u"= 4,7 кОм"_s;
    QTest::newRow("100: no zeros added") << "100" << three << u"= 10 Ом"_s;
    QTest::newRow("109") << "109" << three << u"= 10 ГОм"_s;
    QTest::newRow("4701") << "4701" << four << u"= 4,7 кОм"_s;
    QTest::newRow("1000") << "1000" << four << u"= 100 Ом"_s;
    QTest::newRow("9999") << "9999" << four << u"= 999 ГОм"_s;
    QTest::newRow("4R7") << "4R7" << r << u"= 4,7 Ом"_s;
    QTest::newRow("4r7") << "4r7" << r << u"= 4,7 Ом"_s;
    QTest::newRow("R047") << "R047" << r << u"= 0,047 Ом"_s;
    QTest::newRow("0R10") << "0R10" << r << u"= 0,1 Ом"_s;
    QTest::newRow("47R5") << "47R5" << r << u"= 47,5 Ом"_s;
    QTest::newRow("470R") << "470R" << r << u"= 470 Ом"_s;
    QTest::newRow("01C") << "01C" << eia << u"= 10 кОм 1 %"_s;
    QTest::newRow("01c") << "01c" << eia << u"= 10 кОм 1 %"_s;
    QTest::newRow("66B") << "66B" << eia << u"= 4,75 кОм 1 %"_s;
    QTest::newRow("66H: B's pair") << "66H" << eia << u"= 4,75 кОм 1 %"_s;
    QTest::newRow("01Y") << "01Y" << eia << u"= 1 Ом 1 %"_s;
    QTest::newRow("01R: Y's pair, not a comma") << "01R" << eia << u"= 1 Ом 1 %"_s;
    QTest::newRow("10S: X's pair") << "10S" << eia << u"= 12,4 Ом 1 %"_s;
    QTest::newRow("01Z") << "01Z" << eia << u"= 0,1 Ом 1 %"_s;
    QTest::newRow("96F") << "96F" << eia << u"= 97,6 МОм 1 %"_s;
    QTest::newRow("blanks around") << u" \u00a0472\t "_s << three << u"= 4,7 кОм"_s;
    for (const char* code : {"0", "00", "000", "0000", "0R0", "R00"})
        QTest::addRow("jumper %s", code) << code << jumper << u"= 0 Ом: это перемычка."_s;
}

void TestSmdCode::readsCodes()
{
    QFETCH(QString, typed);
    QFETCH(int, form);
    QFETCH(QString, line);
    const SmdReading r = readSmdCode(typed.toStdString());
    QVERIFY2(r.ok(), qPrintable(q(smdLine(r))));
    QCOMPARE(int(r.form), form);
    QCOMPARE(q(smdLine(r)), line);
    QCOMPARE(r.toleranceHundredths, form == int(SmdForm::Eia96) ? 100 : 0);
    QCOMPARE(r.value.isZero(), form == int(SmdForm::Jumper));
}

void TestSmdCode::refusesWithOneLine_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("refusal"); // SmdRefusal
    QTest::addColumn<QString>("says");

    const auto row = [](const char* name, const QString& typed, SmdRefusal why, const QString& says) {
        QTest::newRow(name) << typed << int(why) << says;
    };
    row("empty", u""_s, SmdRefusal::Empty, u"Введите код"_s);
    row("blanks", u" \t"_s, SmdRefusal::Empty, u"Введите код"_s);
    row("97A", u"97A"_s, SmdRefusal::OutsideEia96, u"от 01 до 96, а здесь 97."_s);
    row("00C", u"00C"_s, SmdRefusal::OutsideEia96, u"а здесь 00."_s);
    row("4R7R", u"4R7R"_s, SmdRefusal::TwoRs, u"бывает в коде одна"_s);
    row("rr1", u"rr1"_s, SmdRefusal::TwoRs, u"бывает в коде одна"_s);
    row("4K7", u"4K7"_s, SmdRefusal::UnknownLetter, u"Буквы «K» в кодах SMD нет"_s);
    row("01g", u"01g"_s, SmdRefusal::UnknownLetter, u"Буквы «G»"_s);
    row("01С, Cyrillic", u"01С"_s, SmdRefusal::UnknownLetter, u"Буква «С» — русская"_s);
    row("47", u"47"_s, SmdRefusal::TooShort, u"короче трёх знаков"_s);
    row("R4", u"R4"_s, SmdRefusal::TooShort, u"короче трёх знаков"_s);
    row("47000", u"47000"_s, SmdRefusal::TooLong, u"длиннее четырёх знаков"_s);
    row("00000", u"00000"_s, SmdRefusal::TooLong, u"длиннее четырёх знаков"_s);
    row("047", u"047"_s, SmdRefusal::LeadingZero, u"меньше 10 Ом"_s);
    row("0470", u"0470"_s, SmdRefusal::LeadingZero, u"меньше 100 Ом"_s);
    row("ABC", u"ABC"_s, SmdRefusal::NotACode, u"Это не код SMD"_s);
    row("hello", u"hello"_s, SmdRefusal::NotACode, u"Это не код SMD"_s);
    row("4A7", u"4A7"_s, SmdRefusal::NotACode, u"Это не код SMD"_s);
    row("001C", u"001C"_s, SmdRefusal::NotACode, u"Это не код SMD"_s);
    row("4,7", u"4,7"_s, SmdRefusal::NotACode, u"Это не код SMD"_s);
    row("blank inside", u"4 72"_s, SmdRefusal::NotACode, u"Это не код SMD"_s);
    row("4,7 кОм", u"4,7 кОм"_s, SmdRefusal::NotACode, u"Это не код SMD"_s);
}

void TestSmdCode::refusesWithOneLine()
{
    QFETCH(QString, typed);
    QFETCH(int, refusal);
    QFETCH(QString, says);
    const SmdReading r = readSmdCode(typed.toStdString());
    QCOMPARE(int(r.refusal), refusal);
    QVERIFY(r.value.isZero());
    const QString line = q(smdLine(r));
    QVERIFY2(line.contains(says), qPrintable(line));
    QVERIFY(!line.contains(u'\n') && !line.startsWith(u'='));
}

void TestSmdCode::writesEveryCode_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("codes");
    QTest::newRow("4,7 кОм") << "4k7"
                             << "472 4701";
    QTest::newRow("4,75 кОм") << "4k75"
                              << "4751 66B";
    QTest::newRow("10 кОм") << "10k"
                            << "103 1002 01C";
    QTest::newRow("4,7 Ом") << "4R7"
                            << "4R7 4R70";
    QTest::newRow("47 Ом") << "47R"
                           << "470 47R0";
    QTest::newRow("1 Ом") << "1R"
                          << "1R0 1R00 01Y";
    QTest::newRow("0,1 Ом") << "0R1"
                            << "R10 R100 01Z";
    QTest::newRow("0,047 Ом") << "0R047"
                              << "R047";
    QTest::newRow("0,001 Ом") << "0R001"
                              << "R001";
    QTest::newRow("97,6 МОм") << "97,6M"
                              << "9765 96F";
    QTest::newRow("999 ГОм") << "999G"
                             << "9999";
    QTest::newRow("four figures") << "4751"
                                  << "";
    QTest::newRow("0,0001 Ом") << "0,0001"
                               << "";
    QTest::newRow("1000 ГОм") << "1000G"
                              << "";
    QTest::newRow("zero") << "0"
                          << "0 000 0000";
}

void TestSmdCode::writesEveryCode()
{
    QFETCH(QString, value);
    QFETCH(QString, codes);
    const Parsed p = parseValue(value.toStdString());
    QCOMPARE(int(p.status), int(ParseStatus::Ok));
    QCOMPARE(codesOf(p.value), codes);
}

// Values no code reaches by far, made directly rather than typed: nothing is written, and nothing
// is built from the exponent first (INT_MIN once aborted on a string of that many zeros).
void TestSmdCode::writesNoCodeFarOutside_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<int>("exponent");
    QTest::newRow("INT_MIN") << "47" << INT_MIN;
    QTest::newRow("INT_MIN + 1") << "47" << INT_MIN + 1;
    QTest::newRow("INT_MIN, one figure") << "1" << INT_MIN;
    QTest::newRow("INT_MIN, three figures") << "475" << INT_MIN;
    QTest::newRow("INT_MAX") << "47" << INT_MAX;
    QTest::newRow("INT_MAX, three figures") << "475" << INT_MAX;
    QTest::newRow("10^1000000000") << "1" << 1'000'000'000;
    QTest::newRow("10^-1000000000") << "1" << -1'000'000'000;
    QTest::newRow("just below R001") << "9" << -4;
    QTest::newRow("just above 9999") << "1" << 12;
}

void TestSmdCode::writesNoCodeFarOutside()
{
    QFETCH(QString, digits);
    QFETCH(int, exponent);
    const Decimal value {digits.toStdString(), exponent};
    QCOMPARE(codesOf(value), QString());
}

// Every value a family of codes can mark, coded and read back.
void TestSmdCode::roundTrips()
{
    QStringList failures;
    int values = 0;
    const auto check = [&](const Decimal& value, qsizetype length) {
        ++values;
        const QString problem = roundTripProblem(value, length);
        if (!problem.isEmpty() && failures.size() < 5)
            failures << q(formatValue(value)) + u": "_s + problem;
    };
    // Three characters: every E24 value from 0,1 Ом ("R10") to 91 ГОм ("919").
    for (int e24 : seriesValues(Series::E24))
        for (int power = -3; power <= 8; ++power)
            check(makeDecimal(std::to_string(e24), power), 3);
    // Four characters: every three-figure value from 0,1 Ом ("R100") to 999 ГОм ("9999").
    for (int figures = 100; figures <= 999; ++figures)
        for (int power = -3; power <= 9; ++power)
            check(makeDecimal(std::to_string(figures), power), 4);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
    QCOMPARE(values, 24 * 12 + 900 * 13);

    // EIA-96: every number with every letter, both of a pair, reads as the number's E96 value
    // times the letter's multiplier; its codes, the EIA-96 one with the pair's first letter among
    // them, read back to it.
    const QString letters = u"ZYRXSABHCDEF"_s;
    const QList<int> powers = {-3, -2, -2, -1, -1, 0, 1, 1, 2, 3, 4, 5};
    const QString written = u"ZYYXXABBCDEF"_s;
    for (int number = 1; number <= 96; ++number) {
        for (qsizetype i = 0; i < letters.size(); ++i) {
            const QString code = QString::number(number).rightJustified(2, u'0') + letters[i];
            const SmdReading r = readSmdCode(code.toStdString());
            const Decimal expected = makeDecimal(
                std::to_string(seriesValues(Series::E96)[static_cast<std::size_t>(number - 1)]), powers[i]);
            QVERIFY2(r.ok() && r.form == SmdForm::Eia96 && r.value == expected && r.toleranceHundredths == 100,
                qPrintable(code + u": "_s + q(smdLine(r))));
            const QString problem = roundTripProblem(r.value, 3);
            QVERIFY2(problem.isEmpty(), qPrintable(code + u": "_s + problem));
            const QString canonical = code.left(2) + written[i];
            QVERIFY2(codesOf(r.value).split(u' ').contains(canonical), qPrintable(code + u" → "_s + codesOf(r.value)));
        }
    }
}

QTEST_GUILESS_MAIN(TestSmdCode)
#include "tst_smdcode.moc"
