// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include <array>
#include <climits>
#include <string>
#include <vector>

#include "check.h"
#include "coding.h"
#include "colors.h"
#include "cp1251oracle.h"
#include "decimal.h"
#include "nominal_api.h"

using namespace valuecode;
using namespace Qt::StringLiterals;

// The value code works on UTF-8; QtTest prints QStrings.
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

std::string utf8(const QString& s) { return s.toStdString(); }

// The colour names of a coding, band by band, joined with "-".
QString names(const BandSlots& bandSlots, std::optional<BandCount> count)
{
    QStringList out;
    for (int b = 0; b < (count ? bandsIn(*count) : 0); ++b)
        out << q(std::string(colorNameUtf8(bandSlots[static_cast<std::size_t>(b)])));
    return out.join(u'-');
}

// 4, 5 or 6 asks for that count; anything else leaves the choice to the coding.
std::optional<BandCount> bandChoice(int bands)
{
    if (bands >= 4 && bands <= 6)
        return BandCount(bands);
    return std::nullopt;
}

} // namespace

class TestValueCode : public QObject {
    Q_OBJECT

private slots:
    void parsesWhatPeopleType_data();
    void parsesWhatPeopleType();
    void formatsLikeTheLibrary_data();
    void formatsLikeTheLibrary();
    void refusesFarExponents_data();
    void refusesFarExponents();
    void listsOfferedChoices();
    void codesValues_data();
    void codesValues();
    void seriesTables();
    void checksSeries_data();
    void checksSeries();
    void limitsOfTolerance_data();
    void limitsOfTolerance();
    void readsLibraryTexts_data();
    void readsLibraryTexts();
    void readsTheOtherEnd_data();
    void readsTheOtherEnd();
    void everyReadingCodesBackToItsColours();
};

void TestValueCode::parsesWhatPeopleType_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("status"); // ParseStatus
    QTest::addColumn<QString>("digits");
    QTest::addColumn<int>("exponent");

    const int ok = int(ParseStatus::Ok), nan = int(ParseStatus::NotANumber), empty = int(ParseStatus::Empty);
    for (const char* s : {"4k7", "4K7", "4,7к", "4.7 кОм", "4,7 kΩ", "4700", "4700 Ом", "4 700", "4к7", "4К7",
             "4,7 ком", "4,7kOhm", "4.7 k ohm", "4,7 к\u2126", "\u00a04,7\u00a0кОм\t"})
        QTest::addRow("%s", s) << QString::fromUtf8(s) << ok << "47" << 2;
    QTest::newRow("470R") << "470R" << ok << "47" << 1;
    QTest::newRow("0R47") << "0R47" << ok << "47" << -2;
    QTest::newRow("R47") << "R47" << ok << "47" << -2;
    QTest::newRow("r47") << "r47" << ok << "47" << -2;
    QTest::newRow("4M7") << "4M7" << ok << "47" << 5;
    QTest::newRow("2,2 МОм") << u"2,2 МОм"_s << ok << "22" << 5;
    QTest::newRow("2,2Мом") << u"2,2Мом"_s << ok << "22" << 5;
    QTest::newRow("1G") << "1G" << ok << "1" << 9;
    QTest::newRow("1 ГОм") << u"1 ГОм"_s << ok << "1" << 9;
    QTest::newRow("1,00 кОм") << u"1,00 кОм"_s << ok << "1" << 3;
    QTest::newRow("leading zeros") << "007,50" << ok << "75" << -1;
    QTest::newRow(".5") << ".5" << ok << "5" << -1;
    QTest::newRow("4.") << "4." << ok << "4" << 0;
    QTest::newRow("4k") << "4k" << ok << "4" << 3;
    QTest::newRow("zero") << "0" << ok << "" << 0;
    QTest::newRow("0R") << "0R" << ok << "" << 0;
    QTest::newRow("many figures") << "123456789012345678901234567890" << ok << "12345678901234567890123456789" << 1;

    QTest::newRow("empty") << "" << empty << "" << 0;
    QTest::newRow("blanks") << " \t " << empty << "" << 0;
    for (const char* s : {"abc", "4,7м", "4,7 мОм", "4m7", "4,7к7", "4k7k", "4..7", "4,7,", "1e3", "R", "Ом", "k",
             "-4k7", "+47", "4k7 Ом Ом", "470R Ом", "4%", "4,7 кОмы", "47 0hm", "4k7\x01"})
        QTest::addRow("%s", s) << QString::fromUtf8(s) << nan << "" << 0;
}

void TestValueCode::parsesWhatPeopleType()
{
    QFETCH(QString, typed);
    QFETCH(int, status);
    QFETCH(QString, digits);
    QFETCH(int, exponent);
    const Parsed p = parseValue(utf8(typed));
    QCOMPARE(int(p.status), status);
    QCOMPARE(q(p.value.digits), digits);
    QCOMPARE(p.value.exponent, exponent);
}

void TestValueCode::formatsLikeTheLibrary_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<int>("exponent");
    QTest::addColumn<QString>("text");
    QTest::newRow("0,1 Ом") << "1" << -1 << u"0,1 Ом"_s;
    QTest::newRow("0,01 Ом") << "1" << -2 << u"0,01 Ом"_s;
    QTest::newRow("249 Ом") << "249" << 0 << u"249 Ом"_s;
    QTest::newRow("999 Ом") << "999" << 0 << u"999 Ом"_s;
    QTest::newRow("1 кОм") << "1" << 3 << u"1 кОм"_s;
    QTest::newRow("4,7 кОм") << "47" << 2 << u"4,7 кОм"_s;
    QTest::newRow("4,75 кОм") << "475" << 1 << u"4,75 кОм"_s;
    QTest::newRow("100 кОм") << "1" << 5 << u"100 кОм"_s;
    QTest::newRow("2,2 МОм") << "22" << 5 << u"2,2 МОм"_s;
    QTest::newRow("999 ГОм") << "999" << 9 << u"999 ГОм"_s;
    QTest::newRow("1000 ГОм") << "1" << 12 << u"1000 ГОм"_s;
    QTest::newRow("1,0001 кОм") << "10001" << -1 << u"1,0001 кОм"_s;
}

void TestValueCode::formatsLikeTheLibrary()
{
    QFETCH(QString, digits);
    QFETCH(int, exponent);
    QFETCH(QString, text);
    const Decimal value = makeDecimal(utf8(digits), exponent);
    QCOMPARE(q(formatValue(value)), text);
    const Parsed back = parseValue(formatValue(value));
    QCOMPARE(int(back.status), int(ParseStatus::Ok));
    QVERIFY(back.value == value);
}

// Values made directly with exponents no typed text reaches: the coding refuses them as out of
// range (its comparisons once overflowed on INT_MAX) and the number is not written out as a
// string of zeros as long as the exponent; up to MaxWrittenZeros zeros it still is.
void TestValueCode::refusesFarExponents_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<int>("exponent");
    QTest::addColumn<int>("refusal");
    QTest::addColumn<int>("numberLength"); // of formatNumber in ohms; 0: empty
    const int below = int(Refusal::BelowRange);
    const int above = int(Refusal::AboveRange);
    QTest::newRow("INT_MIN") << "47" << INT_MIN << below << 0;
    QTest::newRow("INT_MIN + 1") << "1" << INT_MIN + 1 << below << 0;
    QTest::newRow("INT_MIN, four figures") << "4751" << INT_MIN << below << 0;
    QTest::newRow("INT_MAX") << "47" << INT_MAX << above << 0;
    QTest::newRow("INT_MAX, one figure") << "1" << INT_MAX << above << 0;
    QTest::newRow("INT_MAX, four figures") << "4751" << INT_MAX << above << 0;
    QTest::newRow("10^1000000000") << "1" << 1'000'000'000 << above << 0;
    const int most = int(MaxWrittenZeros);
    QTest::newRow("most zeros after") << "1" << most << above << most + 1;
    QTest::newRow("one zero too many after") << "1" << most + 1 << above << 0;
    QTest::newRow("most zeros before") << "1" << -most - 1 << below << most + 3;
    QTest::newRow("one zero too many before") << "1" << -most - 2 << below << 0;
}

void TestValueCode::refusesFarExponents()
{
    QFETCH(QString, digits);
    QFETCH(int, exponent);
    QFETCH(int, refusal);
    QFETCH(int, numberLength);
    const Decimal value {utf8(digits), exponent};
    for (int bands : {0, 4, 5}) {
        const Coding c = codeValue(value, 500, 0, bandChoice(bands));
        QCOMPARE(int(c.refusal), refusal);
        QVERIFY(!explain(c).empty());
    }
    const Coding six = codeValue(value, 100, 50, BandCount::Six);
    QCOMPARE(int(six.refusal), refusal);
    QCOMPARE(qsizetype(formatNumber(value, 0).size()), qsizetype(numberLength));
    QCOMPARE(unitPower(value), refusal == int(Refusal::AboveRange) ? 9 : 0);
}

void TestValueCode::listsOfferedChoices()
{
    QStringList tol;
    for (const ToleranceChoice& t : tolerances())
        tol << q(std::string(t.text)) + u'=' + QString::number(t.hundredths);
    QCOMPARE(tol.join(u' '), u"10=1000 5=500 2=200 1=100 0,5=50 0,25=25 0,1=10 0,01=1"_s);
    QStringList ppm;
    for (const CoefficientChoice& c : coefficients())
        ppm << QString::number(c.ppm) + u'=' + q(std::string(colorNameUtf8(c.slot)));
    QCOMPARE(ppm.join(u' '), u"100=Коричневый 50=Красный 25=Жёлтый 15=Оранжевый 10=Голубой 5=Фиолетовый 1=Белый"_s);
}

void TestValueCode::codesValues_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("tolerance");
    QTest::addColumn<int>("ppm");
    QTest::addColumn<int>("bands"); // 0: auto
    QTest::addColumn<QString>("colours");
    QTest::addColumn<QString>("why");

    QTest::newRow("4k7 5% auto") << "4k7" << 500 << 0 << 0 << u"Жёлтый-Фиолетовый-Красный-Золотистый"_s << "";
    QTest::newRow("4k7 1% auto") << "4k7" << 100 << 0 << 0 << u"Жёлтый-Фиолетовый-Чёрный-Коричневый-Коричневый"_s << "";
    QTest::newRow("4k7 1% forced 4") << "4k7" << 100 << 0 << 4 << u"Жёлтый-Фиолетовый-Красный-Коричневый"_s << "";
    QTest::newRow("4,75 кОм auto") << u"4,75 кОм"_s << 500 << 0 << 0
                                   << u"Жёлтый-Фиолетовый-Зелёный-Коричневый-Золотистый"_s << "";
    QTest::newRow("4k7 coefficient") << "4k7" << 100 << 50 << 0
                                     << u"Жёлтый-Фиолетовый-Чёрный-Коричневый-Коричневый-Красный"_s << "";
    QTest::newRow("0R1 silver multiplier")
        << "0R1" << 1000 << 0 << 0 << u"Коричневый-Чёрный-Серебристый-Серебристый"_s << "";
    QTest::newRow("0R47 1% falls back to 4")
        << "0R47" << 100 << 0 << 0 << u"Жёлтый-Фиолетовый-Серебристый-Коричневый"_s << "";
    QTest::newRow("150G 5% falls back to 5")
        << "150G" << 500 << 0 << 0 << u"Коричневый-Зелёный-Чёрный-Белый-Золотистый"_s << "";
    QTest::newRow("99G") << "99G" << 1000 << 0 << 4 << u"Белый-Белый-Белый-Серебристый"_s << "";
    QTest::newRow("999G 0,01%") << "999G" << 1 << 1 << 6 << u"Белый-Белый-Белый-Белый-Серый-Белый"_s << "";
    QTest::newRow("1 Ом five") << u"1 Ом"_s << 25 << 0 << 5 << u"Коричневый-Чёрный-Чёрный-Серебристый-Голубой"_s << "";

    QTest::newRow("empty") << "" << 500 << 0 << 0 << "" << u"Введите номинал"_s;
    QTest::newRow("abc") << "abc" << 500 << 0 << 0 << "" << u"Это не номинал"_s;
    QTest::newRow("zero") << "0R" << 500 << 0 << 0 << "" << u"одной чёрной полосой"_s;
    QTest::newRow("three figures in four") << u"4,75 кОм"_s << 500 << 0 << 4 << ""
                                           << u"четыре полосы (две цифры); ближайшие номиналы: 4,7 кОм и 4,8 кОм"_s;
    QTest::newRow("four figures auto") << "4751" << 100 << 0 << 0 << ""
                                       << u"три цифры); ближайшие номиналы: 4,75 кОм и 4,76 кОм"_s;
    QTest::newRow("rounding up carries") << "9,95" << 500 << 0 << 4 << "" << u"9,9 Ом и 10 Ом"_s;
    QTest::newRow("below four") << "0,05" << 500 << 0 << 0 << "" << u"Меньше 0,1 Ом"_s;
    QTest::newRow("below five") << "0R5" << 100 << 50 << 0 << "" << u"Меньше 1 Ом: это наименьший номинал с шестью"_s;
    QTest::newRow("above four") << "100G" << 500 << 0 << 4 << ""
                                << u"Больше 99 ГОм: это наибольший номинал с четырьмя"_s;
    QTest::newRow("above five") << "1000G" << 500 << 0 << 0 << "" << u"Больше 999 ГОм"_s;
    QTest::newRow("coefficient forced five") << "4k7" << 500 << 50 << 5 << "" << u"только шестая полоса"_s;
    QTest::newRow("six without coefficient") << "4k7" << 500 << 0 << 6 << "" << u"нужен ТКС"_s;
}

void TestValueCode::codesValues()
{
    QFETCH(QString, typed);
    QFETCH(int, tolerance);
    QFETCH(int, ppm);
    QFETCH(int, bands);
    QFETCH(QString, colours);
    QFETCH(QString, why);
    const Coding c = codeTyped(utf8(typed), tolerance, ppm, bandChoice(bands));
    if (colours.isEmpty()) {
        QVERIFY(!c.ok());
        QVERIFY2(q(explain(c)).contains(why), qPrintable(q(explain(c))));
    } else {
        QVERIFY2(c.ok(), qPrintable(q(explain(c))));
        QCOMPARE(names(c.bandSlots, c.bands), colours);
        QVERIFY(explain(c).empty());
    }
}

void TestValueCode::seriesTables()
{
    const auto has = [](Series s, int v) {
        const auto list = seriesValues(s);
        return std::find(list.begin(), list.end(), v) != list.end();
    };
    QCOMPARE(seriesValues(Series::E6).size(), 6u);
    QCOMPARE(seriesValues(Series::E12).size(), 12u);
    QCOMPARE(seriesValues(Series::E24).size(), 24u);
    QCOMPARE(seriesValues(Series::E48).size(), 48u);
    QCOMPARE(seriesValues(Series::E96).size(), 96u);
    QCOMPARE(seriesValues(Series::E192).size(), 192u);
    // The table values that rounding 10^(i/24) would not give.
    for (int v : {270, 300, 330, 360, 390, 430, 470, 820})
        QVERIFY2(has(Series::E24, v), qPrintable(QString::number(v)));
    QVERIFY(has(Series::E192, 920) && !has(Series::E192, 919));
    QVERIFY(has(Series::E96, 274) && !has(Series::E96, 270));
    for (int v : {102, 105, 464, 976})
        QVERIFY(has(Series::E96, v) && has(Series::E192, v));
    QVERIFY(has(Series::E48, 464) && has(Series::E48, 953) && !has(Series::E48, 102));
    std::vector<int> both;
    for (int v : seriesValues(Series::E24))
        if (has(Series::E96, v))
            both.push_back(v);
    QCOMPARE(both, (std::vector<int> {100, 110, 130, 150, 200, 750}));
    // Every smaller series of a family lies in the larger ones.
    for (int v : seriesValues(Series::E6))
        QVERIFY(has(Series::E12, v) && has(Series::E24, v));
    for (int v : seriesValues(Series::E48))
        QVERIFY(has(Series::E96, v) && has(Series::E192, v));
    for (Series s : {Series::E48, Series::E96, Series::E192})
        QVERIFY(std::is_sorted(seriesValues(s).begin(), seriesValues(s).end()));
}

void TestValueCode::checksSeries_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("tolerance");
    QTest::addColumn<QString>("line");
    QTest::newRow("4,7 кОм 5%") << "4k7" << 500 << u"E6, E12, E24, E192"_s;
    QTest::newRow("1 Ом 1%") << "1R" << 100 << u"E6, E12, E24, E48, E96, E192"_s;
    QTest::newRow("2,7 кОм 10%") << "2k7" << 1000 << u"E12, E24"_s;
    QTest::newRow("2,74 кОм 1%") << "2k74" << 100 << u"E48, E96, E192"_s;
    QTest::newRow("2,7 кОм at 1% is E24") << "2k7" << 100 << u"E12, E24"_s;
    QTest::newRow("4,64 кОм 5%")
        << "4k64" << 500 << u"нестандартный номинал (ряд E24), ближайшие: 4,3 кОм и 4,7 кОм; входит в E48, E96, E192"_s;
    QTest::newRow("2,4 кОм 10%")
        << "2k4" << 1000 << u"нестандартный номинал (ряд E12), ближайшие: 2,2 кОм и 2,7 кОм; входит в E24, E192"_s;
    QTest::newRow("across decades up") << "9,5" << 500
                                       << u"нестандартный номинал (ряд E24), ближайшие: 9,1 Ом и 10 Ом"_s;
    QTest::newRow("across decades down")
        << "1,05k" << 1000 << u"нестандартный номинал (ряд E12), ближайшие: 1 кОм и 1,2 кОм; входит в E48, E96, E192"_s;
    QTest::newRow("more figures, same head")
        << "4701" << 500 << u"нестандартный номинал (ряд E24), ближайшие: 4,7 кОм и 5,1 кОм"_s;
    QTest::newRow("2% takes E48 and E24")
        << "2k1" << 200
        << u"нестандартный номинал (ряд E48 или E24), ближайшие: 2,05 кОм и 2,15 кОм; входит в E96, E192"_s;
    QTest::newRow("0,1% takes E192") << "9k19" << 10
                                     << u"нестандартный номинал (ряд E192 или E24), ближайшие: 9,1 кОм и 9,2 кОм"_s;
}

void TestValueCode::checksSeries()
{
    QFETCH(QString, typed);
    QFETCH(int, tolerance);
    QFETCH(QString, line);
    QCOMPARE(q(seriesLine(checkSeries(parseValue(utf8(typed)).value, tolerance))), line);
}

void TestValueCode::limitsOfTolerance_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("tolerance");
    QTest::addColumn<QString>("line");
    QTest::newRow("4,7 кОм 5%") << "4k7" << 500 << u"4,465 … 4,935 кОм"_s;
    QTest::newRow("1 кОм 10%") << "1k" << 1000 << u"0,9 … 1,1 кОм"_s;
    QTest::newRow("0,1 Ом 0,01%") << "0R1" << 1 << u"0,09999 … 0,10001 Ом"_s;
    QTest::newRow("999 ГОм 0,25%") << "999G" << 25 << u"996,5025 … 1001,4975 ГОм"_s;
}

void TestValueCode::limitsOfTolerance()
{
    QFETCH(QString, typed);
    QFETCH(int, tolerance);
    QFETCH(QString, line);
    QCOMPARE(q(limitsLine(parseValue(utf8(typed)).value, tolerance)), line);
}

void TestValueCode::readsLibraryTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("tolerance");
    QTest::addColumn<int>("ppm");
    QTest::newRow("four") << u"4,7 кОм 5% "_s << true << u"4,7 кОм"_s << 500 << 0;
    QTest::newRow("design caption") << u"249 ом 10% "_s << true << u"249 Ом"_s << 1000 << 0;
    QTest::newRow("six") << u"334 Ом 1% 50 ppm/K"_s << true << u"334 Ом"_s << 100 << 50;
    QTest::newRow("0,01%") << u"0,1 Ом 0,01% "_s << true << u"0,1 Ом"_s << 1 << 0;
    QTest::newRow("empty") << u""_s << false << "" << 0 << 0;
    QTest::newRow("choose") << u"Выберите цвет полосы 3"_s << false << "" << 0 << 0;
    QTest::newRow("wrong") << u"Неверный цвет полосы 4"_s << false << "" << 0 << 0;
    QTest::newRow("no percent") << u"4,7 кОм 5 "_s << false << "" << 0 << 0;
    QTest::newRow("bad unit") << u"4,7 кОм 5% 50 ppm"_s << false << "" << 0 << 0;
}

void TestValueCode::readsLibraryTexts()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    const auto r = readNominalText(utf8(text));
    QCOMPARE(r.has_value(), valid);
    if (!valid)
        return;
    QFETCH(QString, value);
    QFETCH(int, tolerance);
    QFETCH(int, ppm);
    QCOMPARE(q(formatValue(r->value)), value);
    QCOMPARE(r->toleranceHundredths, tolerance);
    QCOMPARE(r->coefficientPpm, ppm);
}

void TestValueCode::readsTheOtherEnd_data()
{
    QTest::addColumn<QList<int>>("bands");
    QTest::addColumn<QString>("reversed");
    QTest::addColumn<QString>("why");
    using namespace slot;
    QTest::newRow("red-red-red-brown") << QList<int> {Red, Red, Red, Brown} << u"Коричневый-Красный-Красный-Красный"_s
                                       << "";
    QTest::newRow("gold at the end") << QList<int> {Brown, Black, Red, Gold} << ""
                                     << u"с краю полоса «Золотистый» — это полоса допуска"_s;
    QTest::newRow("silver at the end") << QList<int> {Brown, Black, Red, Silver} << ""
                                       << u"с краю полоса «Серебристый» — это полоса допуска"_s;
    QTest::newRow("silver multiplier as digit") << QList<int> {
        Red, Red, Silver, Brown} << "" << u"полоса 3 («Серебристый») не может стоять на месте полосы 2 (цифра)"_s;
    QTest::newRow("five") << QList<int> {Brown, Black, Black, Brown, Brown}
                          << u"Коричневый-Коричневый-Чёрный-Чёрный-Коричневый"_s << "";
    QTest::newRow("six, black as tolerance") << QList<int> {Brown, Black, Black, Red, Brown, Red} << ""
                                             << u"полоса 2 («Чёрный») не может стоять на месте полосы 5 (допуск)"_s;
    QTest::newRow("six, green as coefficient") << QList<int> {Green, Brown, Black, Red, Brown, Red} << ""
                                               << u"(«Зелёный») не может стоять на месте полосы 6 (ТКС)"_s;
}

void TestValueCode::readsTheOtherEnd()
{
    QFETCH(QList<int>, bands);
    QFETCH(QString, reversed);
    QFETCH(QString, why);
    BandSlots bandSlots {};
    for (int i = 0; i < bands.size(); ++i)
        bandSlots[static_cast<std::size_t>(i)] = bands[i];
    const auto count = BandCount(bands.size());
    const OtherEnd o = readOtherEnd(count, bandSlots);
    QCOMPARE(o.valid, why.isEmpty());
    if (o.valid)
        QCOMPARE(names(o.bandSlots, count), reversed);
    else
        QVERIFY2(q(o.why).contains(why), qPrintable(q(o.why)));
}

// Every combination the main window's lists offer in each mode: the library's text of it,
// read back (its value part parsed as if typed) and coded with the mode's band count, gives
// the same colours; the colours read as the value window reads them give the same value,
// tolerance and coefficient, and that value written as the program writes one is the library's.
void TestValueCode::everyReadingCodesBackToItsColours()
{
    for (int count : {4, 5, 6}) {
        const auto mode = BandCount(count);
        std::array<std::span<const int>, MaxBands> lists;
        for (int box = 0; box < count; ++box)
            lists[static_cast<std::size_t>(box)] = boxSlots(box + 1, mode);
        std::array<std::size_t, MaxBands> index {};
        long combinations = 0;
        long failed = 0;
        QStringList failures;
        for (;;) {
            std::array<ColorName, MaxBands> chosen {};
            BandSlots bandSlots {};
            for (int b = 0; b < count; ++b) {
                const auto u = static_cast<std::size_t>(b);
                bandSlots[u] = lists[u][index[u]];
                chosen[u] = colorOfSlot(bandSlots[u]);
            }
            std::array<unsigned char, NominalCapacity + 1> text {};
            GetResistNominal(chosen[0].data(), chosen[1].data(), chosen[2].data(), chosen[3].data(), chosen[4].data(),
                chosen[5].data(), count == 4, count == 5, count == 6, text.data(), NominalMaxLength);
            const QString shown = oracleFromCp1251(QByteArrayView(text.data() + 1, text[0]));
            ++combinations;
            const auto reading = readNominalText(utf8(shown));
            const auto fromColors = readBands(mode, bandSlots);
            QString problem;
            if (!reading) {
                problem = u"not read back"_s;
            } else if (!fromColors || fromColors->value != reading->value
                || fromColors->toleranceHundredths != reading->toleranceHundredths
                || fromColors->coefficientPpm != reading->coefficientPpm) {
                problem = u"the colours read otherwise"_s;
            } else if (!shown.startsWith(q(formatValue(fromColors->value)) + u' ')) {
                problem = u"the value written as "_s + q(formatValue(fromColors->value));
            } else {
                const Coding c = codeValue(
                    reading->value, reading->toleranceHundredths, reading->coefficientPpm, bandChoice(count));
                if (!c.ok())
                    problem = q(explain(c));
                else if (c.bands != mode || c.bandSlots != bandSlots)
                    problem = names(c.bandSlots, c.bands);
            }
            failed += problem.isEmpty() ? 0 : 1;
            if (!problem.isEmpty() && failures.size() < 5)
                failures << names(bandSlots, mode) + u" → «"_s + shown + u"» → "_s + problem;

            int b = count - 1;
            while (b >= 0 && ++index[static_cast<std::size_t>(b)] == lists[static_cast<std::size_t>(b)].size())
                index[static_cast<std::size_t>(b--)] = 0;
            if (b < 0)
                break;
        }
        QVERIFY2(failed == 0,
            qPrintable(QString::number(failed) + u" of "_s + QString::number(combinations) + u" in "_s
                + QString::number(count) + u"-band mode, the first:\n"_s + failures.join(u'\n')));
        QCOMPARE(combinations, count == 4 ? 8640L : count == 5 ? 86400L : 604800L);
    }
}

QTEST_GUILESS_MAIN(TestValueCode)
#include "tst_valuecode.moc"
