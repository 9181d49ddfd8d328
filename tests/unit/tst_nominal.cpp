// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QList>
#include <QStringList>
#include <QTest>

#include <array>
#include <atomic>
#include <climits>
#include <thread>
#include <vector>

#include "cp1251oracle.h"
#include "nominal_api.h"

using namespace Qt::StringLiterals;

// Everything here goes through the exported function of the real library, as the program
// calls it.

namespace {

const QString Silver = u"Серебристый"_s;
const QString Gold = u"Золотистый"_s;
const QString Black = u"Чёрный"_s;
const QString Brown = u"Коричневый"_s;
const QString Red = u"Красный"_s;
const QString Orange = u"Оранжевый"_s;
const QString Yellow = u"Жёлтый"_s;
const QString Green = u"Зелёный"_s;
const QString Blue = u"Голубой"_s;
const QString Violet = u"Фиолетовый"_s;
const QString Grey = u"Серый"_s;
const QString White = u"Белый"_s;
const QStringList Master = {Silver, Gold, Black, Brown, Red, Orange, Yellow, Green, Blue, Violet, Grey, White};

QByteArray cp1251(const QString& text)
{
    const std::optional<QByteArray> bytes = oracleToCp1251(text);
    Q_ASSERT(bytes);
    return *bytes;
}

// A band name as it crosses the call: the length byte, then the cp1251 bytes.
QByteArray shortString(const QString& text)
{
    const QByteArray bytes = cp1251(text);
    Q_ASSERT(bytes.size() <= 255);
    return char(bytes.size()) + bytes;
}

// The six band names as short strings; a null QByteArray stands for a null pointer.
struct Query {
    QList<QByteArray> bands;
    unsigned char bands4 = 0, bands5 = 0, bands6 = 0;
};

Query query(QStringList names, unsigned char b4, unsigned char b5, unsigned char b6)
{
    while (names.size() < 6)
        names << QString();
    Query q;
    for (const QString& name : names)
        q.bands << shortString(name);
    q.bands4 = b4;
    q.bands5 = b5;
    q.bands6 = b6;
    return q;
}

Query four(const QStringList& names) { return query(names, 1, 0, 0); }
Query five(const QStringList& names) { return query(names, 0, 1, 0); }
Query six(const QStringList& names) { return query(names, 0, 0, 1); }

const unsigned char* bytesOf(const QByteArray& shortString)
{
    return shortString.isNull() ? nullptr : reinterpret_cast<const unsigned char*>(shortString.constData());
}

void call(const Query& q, unsigned char* result, std::int32_t maxLength)
{
    GetResistNominal(bytesOf(q.bands[0]), bytesOf(q.bands[1]), bytesOf(q.bands[2]), bytesOf(q.bands[3]),
        bytesOf(q.bands[4]), bytesOf(q.bands[5]), q.bands4, q.bands5, q.bands6, result, maxLength);
}

QString decoded(const unsigned char* shortString)
{
    return oracleFromCp1251(QByteArrayView(shortString + 1, shortString[0]));
}

QString nominalOf(const Query& q, std::int32_t maxLength = NominalMaxLength)
{
    std::array<unsigned char, 45> result {};
    call(q, result.data(), maxLength);
    return decoded(result.data());
}

} // namespace

Q_DECLARE_METATYPE(Query)

class NominalTest : public QObject {
    Q_OBJECT

private slots:
    void nominalText_data()
    {
        QTest::addColumn<Query>("query");
        QTest::addColumn<QString>("text");

        QTest::newRow("1 kOhm") << four({Brown, Black, Red, Gold}) << u"1 кОм 5% "_s;
        QTest::newRow("4,7 kOhm") << four({Yellow, Violet, Red, Silver}) << u"4,7 кОм 10% "_s;
        QTest::newRow("2,2 Ohm") << four({Red, Red, Gold, Gold}) << u"2,2 Ом 5% "_s;
        QTest::newRow("249 Ohm") << five({Red, Yellow, White, Black, Brown}) << u"249 Ом 1% "_s;
        QTest::newRow("334 Ohm 50 ppm/K")
            << six({Orange, Orange, Yellow, Black, Brown, Red}) << u"334 Ом 1% 50 ppm/K"_s;

        // Each colour as every digit: twice in four bands, as the third digit in five.
        for (int d = 0; d < 10; ++d) {
            const QString& c = Master[d + 2];
            const QString n = QString::number(d);
            QTest::addRow("digit %d, four bands", d)
                << four({c, c, Black, Gold}) << QString::number(d * 11) + u" Ом 5% "_s;
            QTest::addRow("digit %d, five bands", d)
                << five({Brown, Black, c, Black, Gold}) << u"10"_s + n + u" Ом 5% "_s;
        }
        QTest::newRow("silver as digit 1") << four({Silver, Black, Black, Gold}) << u"Неверный цвет полосы 1"_s;
        QTest::newRow("gold as digit 2") << four({Brown, Gold, Black, Gold}) << u"Неверный цвет полосы 2"_s;
        QTest::newRow("silver as digit 3") << five({Brown, Black, Silver, Black, Gold}) << u"Неверный цвет полосы 3"_s;
        QTest::newRow("gold as digit 3") << six({Brown, Black, Gold, Black, Gold, Red}) << u"Неверный цвет полосы 3"_s;

        // Each colour as the multiplier of 10.
        const QStringList tens = {u"0,1 Ом"_s, u"1 Ом"_s, u"10 Ом"_s, u"100 Ом"_s, u"1 кОм"_s, u"10 кОм"_s,
            u"100 кОм"_s, u"1 МОм"_s, u"10 МОм"_s, u"100 МОм"_s, u"1 ГОм"_s, u"10 ГОм"_s};
        for (int s = 0; s < 12; ++s)
            QTest::addRow("multiplier slot %d", s + 1) << four({Brown, Black, Master[s], Brown}) << tens[s] + u" 1% "_s;

        // Each colour as the tolerance, in four and in five bands.
        const QStringList tolerances = {u"10"_s, u"5"_s, QString(), u"1"_s, u"2"_s, u"0,05"_s, u"0,02"_s, u"0,5"_s,
            u"0,25"_s, u"0,1"_s, u"0,01"_s, QString()};
        for (int s = 0; s < 12; ++s) {
            const QString four_
                = tolerances[s].isEmpty() ? u"Неверный цвет полосы 4"_s : u"1 кОм "_s + tolerances[s] + u"% "_s;
            const QString five_
                = tolerances[s].isEmpty() ? u"Неверный цвет полосы 5"_s : u"1 кОм "_s + tolerances[s] + u"% "_s;
            QTest::addRow("tolerance slot %d, four bands", s + 1) << four({Brown, Black, Red, Master[s]}) << four_;
            QTest::addRow("tolerance slot %d, five bands", s + 1)
                << five({Brown, Black, Black, Brown, Master[s]}) << five_;
        }

        // Each colour as the temperature coefficient.
        const QList<int> coefficients = {0, 0, 250, 100, 50, 15, 25, 20, 10, 5, 1, 1};
        for (int s = 0; s < 12; ++s) {
            QTest::addRow("temperature coefficient slot %d", s + 1)
                << six({Brown, Black, Black, Black, Brown, Master[s]})
                << (coefficients[s] == 0 ? u"Неверный цвет полосы 6"_s
                                         : u"100 Ом 1% "_s + QString::number(coefficients[s]) + u" ppm/K"_s);
        }

        // Where one unit gives way to the next, and the ends of the range.
        QTest::newRow("zero") << four({Black, Black, Black, Gold}) << u"0 Ом 5% "_s;
        QTest::newRow("smallest") << five({Black, Black, Brown, Silver, Gold}) << u"0,01 Ом 5% "_s;
        QTest::newRow("0,99 Ohm") << five({Black, White, White, Silver, Gold}) << u"0,99 Ом 5% "_s;
        QTest::newRow("9,99 Ohm") << five({White, White, White, Silver, Gold}) << u"9,99 Ом 5% "_s;
        QTest::newRow("999 Ohm") << five({White, White, White, Black, Gold}) << u"999 Ом 5% "_s;
        QTest::newRow("1,01 kOhm") << five({Brown, Black, Brown, Brown, Gold}) << u"1,01 кОм 5% "_s;
        QTest::newRow("10,1 kOhm") << five({Brown, Black, Brown, Red, Gold}) << u"10,1 кОм 5% "_s;
        QTest::newRow("999 kOhm") << five({White, White, White, Orange, Gold}) << u"999 кОм 5% "_s;
        QTest::newRow("1 MOhm from 5 bands") << five({Brown, Black, Black, Yellow, Gold}) << u"1 МОм 5% "_s;
        QTest::newRow("999 MOhm") << five({White, White, White, Blue, Gold}) << u"999 МОм 5% "_s;
        QTest::newRow("100 GOhm") << five({Brown, Black, Black, White, Gold}) << u"100 ГОм 5% "_s;
        QTest::newRow("largest") << six({White, White, White, White, Gold, Black}) << u"999 ГОм 5% 250 ppm/K"_s;
        // 24 characters, the most a text has: a four-character number, a three-letter unit,
        // a four-character tolerance and a three-digit coefficient.
        QTest::newRow("longest") << six({Brown, Black, Brown, Red, Blue, Brown}) << u"10,1 кОм 0,25% 100 ppm/K"_s;
    }

    void nominalText()
    {
        QFETCH(Query, query);
        QFETCH(QString, text);
        QCOMPARE(nominalOf(query), text);
    }

    void bandProblems_data()
    {
        QTest::addColumn<Query>("query");
        QTest::addColumn<QString>("text");

        QTest::newRow("nothing chosen") << four({}) << u"Выберите цвет полосы 1"_s;
        QTest::newRow("band 1 alone") << four({Brown}) << u"Выберите цвет полосы 2"_s;
        QTest::newRow("gap before band 4") << four({Brown, Black, Red}) << u"Выберите цвет полосы 4"_s;
        QTest::newRow("band 5 of five") << five({Brown, Black, Black, Red}) << u"Выберите цвет полосы 5"_s;
        QTest::newRow("band 6 of six") << six({Brown, Black, Black, Red, Gold}) << u"Выберите цвет полосы 6"_s;
        QTest::newRow("black tolerance") << four({Brown, Black, Red, Black}) << u"Неверный цвет полосы 4"_s;
        QTest::newRow("white tolerance, five bands")
            << five({Brown, Black, Black, Red, White}) << u"Неверный цвет полосы 5"_s;

        // The first band with a problem decides, whichever kind comes later.
        QTest::newRow("empty before wrong") << four({Brown, QString(), Red, Black}) << u"Выберите цвет полосы 2"_s;
        QTest::newRow("wrong before empty") << four({Brown, Gold}) << u"Неверный цвет полосы 2"_s;

        // Names compare byte for byte.
        QTest::newRow("e for yo") << four({Brown, u"Черный"_s, Red, Gold}) << u"Неверный цвет полосы 2"_s;
        QTest::newRow("lower case") << four({u"коричневый"_s, Black, Red, Gold}) << u"Неверный цвет полосы 1"_s;
        QTest::newRow("trailing blank") << four({Brown, Black, u"Красный "_s, Gold}) << u"Неверный цвет полосы 3"_s;
        QTest::newRow("latin text") << four({Brown, Black, Red, u"gold"_s}) << u"Неверный цвет полосы 4"_s;

        // Bands beyond those in use are ignored, whatever they hold.
        QTest::newRow("four bands, junk in 5 and 6")
            << four({Brown, Black, Red, Gold, u"мусор"_s, Silver}) << u"1 кОм 5% "_s;
        QTest::newRow("five bands, junk in 6") << five({Brown, Black, Black, Red, Gold, u"x"_s}) << u"10 кОм 5% "_s;

        // Only the bytes that the length byte counts are part of a name.
        Query shortened = four({Brown, Black, Red, Gold});
        shortened.bands[2] = char(3) + cp1251(Red); // "Кра"
        QTest::newRow("length byte shorter than the text") << shortened << u"Неверный цвет полосы 3"_s;
        Query trailing = four({Brown, Black, Red, Gold});
        trailing.bands[1] += cp1251(u"ый и ещё"_s); // counted length unchanged
        QTest::newRow("bytes after the counted name") << trailing << u"1 кОм 5% "_s;
        Query zero = four({Brown, Black, Red, Gold});
        zero.bands[3] = char(0) + cp1251(Gold);
        QTest::newRow("zero length byte before a name") << zero << u"Выберите цвет полосы 4"_s;

        Query nulls = four({Brown, Black, Red, Gold});
        nulls.bands[2] = QByteArray();
        nulls.bands[4] = QByteArray();
        nulls.bands[5] = QByteArray();
        QTest::newRow("null band pointer") << nulls << u"Выберите цвет полосы 3"_s;
        nulls.bands[2] = shortString(Red);
        QTest::newRow("null pointers beyond the bands in use") << nulls << u"1 кОм 5% "_s;

        const QStringList complete = {Brown, Black, Black, Red, Gold, Red};
        QTest::newRow("flags 0,0,0") << query(complete, 0, 0, 0) << u"Неверное число полос"_s;
        QTest::newRow("flags 1,1,0") << query(complete, 1, 1, 0) << u"Неверное число полос"_s;
        QTest::newRow("flags 0,1,1") << query(complete, 0, 1, 1) << u"Неверное число полос"_s;
        QTest::newRow("flags 1,1,1") << query(complete, 1, 1, 1) << u"Неверное число полос"_s;
        QTest::newRow("flags 2,0,0") << query(complete, 2, 0, 0) << u"Неверное число полос"_s;
        QTest::newRow("flags 0,255,0") << query(complete, 0, 255, 0) << u"Неверное число полос"_s;
        QTest::newRow("flags 1,0,2") << query(complete, 1, 0, 2) << u"Неверное число полос"_s;
        QTest::newRow("wrong flags and no names") << query({}, 1, 1, 0) << u"Неверное число полос"_s;
    }

    void bandProblems()
    {
        QFETCH(Query, query);
        QFETCH(QString, text);
        QCOMPARE(nominalOf(query), text);
    }

    void cutAtMaxLength_data()
    {
        QTest::addColumn<Query>("query");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("text");

        const Query value = four({Yellow, Violet, Red, Silver}); // "4,7 кОм 10% "
        QTest::newRow("room to spare") << value << 40 << u"4,7 кОм 10% "_s;
        QTest::newRow("exactly the text") << value << 12 << u"4,7 кОм 10% "_s;
        QTest::newRow("loses the blank") << value << 11 << u"4,7 кОм 10%"_s;
        QTest::newRow("inside the unit") << value << 5 << u"4,7 к"_s;
        QTest::newRow("one character") << value << 1 << u"4"_s;
        QTest::newRow("zero") << value << 0 << QString();
        QTest::newRow("negative") << value << -1 << QString();
        QTest::newRow("most negative") << value << INT_MIN << QString();
        QTest::newRow("beyond the buffer") << value << INT_MAX << u"4,7 кОм 10% "_s;
        QTest::newRow("longest, one short")
            << six({Brown, Black, Brown, Red, Blue, Brown}) << 23 << u"10,1 кОм 0,25% 100 ppm/"_s;
        QTest::newRow("error cut") << query({}, 0, 0, 0) << 7 << u"Неверно"_s;
        QTest::newRow("band number cut off") << four({}) << 21 << u"Выберите цвет полосы "_s;
    }

    void cutAtMaxLength()
    {
        QFETCH(Query, query);
        QFETCH(int, maxLength);
        QFETCH(QString, text);
        QCOMPARE(nominalOf(query, maxLength), text);
    }

    void writesNothingBeyondItsRoom_data()
    {
        QTest::addColumn<int>("maxLength");
        QTest::newRow("negative") << -5;
        QTest::newRow("zero") << 0;
        QTest::newRow("three") << 3;
        QTest::newRow("the program's 40") << 40;
        QTest::newRow("the buffer's 44") << 44;
        QTest::newRow("45") << 45;
        QTest::newRow("huge") << INT_MAX;
    }

    void writesNothingBeyondItsRoom()
    {
        QFETCH(int, maxLength);
        // The longest text the library writes, then an error text.
        const QList<Query> queries = {six({Brown, Black, Brown, Red, Blue, Brown}), query({}, 1, 1, 1)};
        const std::size_t room = 1 + std::size_t(qBound(0, maxLength, NominalCapacity));
        for (const Query& q : queries) {
            std::array<unsigned char, 45 + 16> buffer;
            buffer.fill(0xA5);
            call(q, buffer.data(), maxLength);
            QVERIFY(buffer[0] < room);
            for (std::size_t i = room; i < buffer.size(); ++i)
                QVERIFY2(buffer[i] == 0xA5, qPrintable(u"byte %1 written"_s.arg(i)));
        }
    }

    void nullResultIsSkipped()
    {
        // Nothing to compare: the call must simply return without touching the null buffer.
        call(four({Brown, Black, Red, Gold}), nullptr, NominalMaxLength);
        call(query({}, 1, 1, 0), nullptr, NominalMaxLength);
    }

    void callsFromSeveralThreadsAgree()
    {
        const QList<Query> queries = {four({Yellow, Violet, Red, Silver}),
            six({Orange, Orange, Yellow, Black, Brown, Red}), four({Brown}), query({}, 0, 0, 0)};
        QList<QByteArray> expected;
        for (const Query& q : queries)
            expected << cp1251(nominalOf(q));

        std::atomic<int> mismatches = 0;
        std::vector<std::thread> threads;
        for (int t = 0; t < queries.size(); ++t) {
            threads.emplace_back([&, t] {
                for (int i = 0; i < 20000; ++i) {
                    std::array<unsigned char, 45> result {};
                    call(queries[t], result.data(), NominalMaxLength);
                    if (QByteArrayView(result.data() + 1, result[0]) != expected[t])
                        ++mismatches;
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        QCOMPARE(mismatches.load(), 0);
    }
};

QTEST_GUILESS_MAIN(NominalTest)
#include "tst_nominal.moc"
