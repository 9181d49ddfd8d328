// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>
#include <QTest>

#include "colors.h"
#include "colortexts.h"
#include "cp1251text.h"

using namespace Qt::StringLiterals;

namespace {

BandName bandName(const QString& text)
{
    BandName name;
    assignCp1251(name, text);
    return name;
}

const QStringList master = {
    u"Серебристый"_s,
    u"Золотистый"_s,
    u"Чёрный"_s,
    u"Коричневый"_s,
    u"Красный"_s,
    u"Оранжевый"_s,
    u"Жёлтый"_s,
    u"Зелёный"_s,
    u"Голубой"_s,
    u"Фиолетовый"_s,
    u"Серый"_s,
    u"Белый"_s,
};

} // namespace

class ColorsTest : public QObject {
    Q_OBJECT

private slots:
    void masterOrderIsCp1251()
    {
        // The compile-time conversion must give the same bytes as the real codec.
        QCOMPARE(colorTexts(AllColors), master);
        for (const ColorName& n : AllColors) {
            const QByteArray expected = toCp1251(toQString(n));
            QCOMPARE(QByteArray(n.text().data(), qsizetype(n.length())), expected);
            for (std::size_t i = n.length() + 1; i < n.bytes.size(); ++i)
                QCOMPARE(n.bytes[i], 0);
        }
        QCOMPARE(AllColors[2].bytes[2], 0xB8); // the "ё" of "Чёрный"
    }

    // The program's own tables against the system's converter for the code page (ICU's):
    // every byte one way, every character those bytes stand for the other, and what has no byte.
    void cp1251AgreesWithTheSystemConverter()
    {
        QStringDecoder decoder("windows-1251");
        QStringEncoder encoder("windows-1251");
        QVERIFY(decoder.isValid() && encoder.isValid());
        for (int byte = 0; byte < 256; ++byte) {
            const char b = char(byte);
            const QString expected = decoder.decode(QByteArrayView(&b, 1));
            const QString text = fromCp1251(std::string_view(&b, 1));
            QVERIFY2(text == expected, qPrintable(QString::number(byte, 16)));
            QCOMPARE(toCp1251(text), QByteArray(1, b));
        }
        const QString outside = u"Ω€ё😀"_s;
        QCOMPARE(toCp1251(outside), encoder.encode(outside));
        QCOMPARE(toCp1251(QString()), QByteArray());
    }

    void colorIndex_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("slot");
        QTest::newRow("silver") << u"Серебристый"_s << 1;
        QTest::newRow("black") << u"Чёрный"_s << 3;
        QTest::newRow("white") << u"Белый"_s << 12;
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("e instead of yo") << u"Черный"_s << 0;
        QTest::newRow("lower case") << u"белый"_s << 0;
        QTest::newRow("trailing blank") << u"Белый "_s << 0;
        QTest::newRow("leading blank") << u" Белый"_s << 0;
        QTest::newRow("longer") << u"Белыйй"_s << 0;
        QTest::newRow("prefix only") << u"Бел"_s << 0;
        for (int s = 1; s <= 12; ++s)
            QTest::addRow("slot %d", s) << master[s - 1] << s;
    }

    void colorIndex()
    {
        QFETCH(QString, name);
        QFETCH(int, slot);
        QCOMPARE(slotOfName(bandName(name)), slot);
    }

    void tables()
    {
        QCOMPARE(colorTexts(DigitSlots), master.mid(2));
        QCOMPARE(colorTexts(ToleranceSlots),
            (QStringList {u"Серебристый"_s, u"Золотистый"_s, u"Коричневый"_s, u"Красный"_s, u"Зелёный"_s, u"Голубой"_s,
                u"Фиолетовый"_s, u"Серый"_s}));
    }

    void boxLists_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("names");
        const QStringList band6
            = {u"Коричневый"_s, u"Красный"_s, u"Оранжевый"_s, u"Жёлтый"_s, u"Голубой"_s, u"Фиолетовый"_s, u"Белый"_s};
        const QStringList tolerance = colorTexts(ToleranceSlots);
        for (BandCount mode : {BandCount::Four, BandCount::Five, BandCount::Six}) {
            const int m = int(mode);
            const bool four = mode == BandCount::Four;
            QTest::addRow("band1Box mode %d", m) << 1 << m << master.mid(3);
            QTest::addRow("band2Box mode %d", m) << 2 << m << master.mid(2);
            QTest::addRow("band3Box mode %d", m) << 3 << m << (four ? master : master.mid(2));
            QTest::addRow("band4Box mode %d", m) << 4 << m << (four ? tolerance : master);
            QTest::addRow("band5Box mode %d", m) << 5 << m << tolerance;
            QTest::addRow("band6Box mode %d", m) << 6 << m << band6;
        }
    }

    void boxLists()
    {
        QFETCH(int, box);
        QFETCH(int, mode);
        QFETCH(QStringList, names);
        QCOMPARE(colorTexts(boxSlots(box, BandCount(mode))), names);
    }

    void boxListsLeaveOutWhatTheirBandCannotBe()
    {
        const QStringList band1Box = colorTexts(boxSlots(1, BandCount::Four));
        for (const QString& absent : {u"Чёрный"_s, u"Серебристый"_s, u"Золотистый"_s})
            QVERIFY(!band1Box.contains(absent));
        const QStringList band6Box = colorTexts(boxSlots(6, BandCount::Six));
        QVERIFY(!band6Box.contains(u"Зелёный"_s));
        QVERIFY(!band6Box.contains(u"Серый"_s));
        QCOMPARE(colorTexts(boxSlots(3, BandCount::Five)).first(), u"Чёрный"_s);
        QCOMPARE(colorTexts(boxSlots(3, BandCount::Four)).first(), u"Серебристый"_s);
    }
};

QTEST_GUILESS_MAIN(ColorsTest)
#include "tst_colors.moc"
