// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QTest>

#include "installedfamilies.h"

using namespace Qt::StringLiterals;

namespace {

// A family of one bitmap size, as MS Sans Serif is on Windows: a BDF font of one glyph.
QByteArray bitmapFont()
{
    QByteArray bdf = "STARTFONT 2.1\n"
                     "FONT -misc-Classic Bitmap-medium-r-normal--11-80-96-96-p-6-iso10646-1\n"
                     "SIZE 8 96 96\n"
                     "FONTBOUNDINGBOX 6 11 0 -2\n"
                     "STARTPROPERTIES 3\n"
                     "FAMILY_NAME \"Classic Bitmap\"\n"
                     "FONT_ASCENT 9\n"
                     "FONT_DESCENT 2\n"
                     "ENDPROPERTIES\n"
                     "CHARS 1\n"
                     "STARTCHAR A\n"
                     "ENCODING 65\n"
                     "SWIDTH 545 0\n"
                     "DWIDTH 6 0\n"
                     "BBX 6 11 0 -2\n"
                     "BITMAP\n";
    for (const char* row : {"00", "30", "48", "84", "84", "FC", "84", "84", "84", "00", "00"})
        bdf += QByteArray(row) + '\n';
    return bdf + "ENDCHAR\nENDFONT\n";
}

} // namespace

// A window whose captions name a classic family that is missing asks for its first installed
// substitute instead; the font Qt picks, and so what the user sees, is the same. A family of
// bitmaps that do not scale counts as missing.
class InstalledFamiliesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(QFontDatabase::families().contains(u"Liberation Serif"_s), "fonts-liberation2 is needed");
        QVERIFY(!QFontDatabase::families().contains(u"Classic Serif"_s));
        QFont::insertSubstitutions(u"Classic Serif"_s, {u"No Such Family"_s, u"Liberation Serif"_s});
        QFont::insertSubstitutions(u"Classic Unknown"_s, {u"No Such Family"_s});
        QVERIFY(QFontDatabase::addApplicationFontFromData(bitmapFont()) >= 0);
        QVERIFY(QFontDatabase::families().contains(u"Classic Bitmap"_s));
        QVERIFY(!QFontDatabase::isSmoothlyScalable(u"Classic Bitmap"_s));
        QFont::insertSubstitutions(u"Classic Bitmap"_s, {u"Liberation Serif"_s});
    }

    void familiesAskedFor_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("askedFor"); // what the widget then asks for
        QTest::addColumn<bool>("merging");     // whether other fonts may still fill in
        QTest::addColumn<bool>("asQtPicks");   // the font drawn is the one Qt picks for the family itself
        QTest::newRow("missing, substitute installed") << u"Classic Serif"_s << u"Liberation Serif"_s << false << true;
        QTest::newRow("installed") << u"Liberation Sans"_s << u"Liberation Sans"_s << true << true;
        QTest::newRow("missing, no substitute installed")
            << u"Classic Unknown"_s << u"Classic Unknown"_s << true << true;
        // Qt would draw the listed bitmaps, at their one size.
        QTest::newRow("installed, bitmaps that do not scale")
            << u"Classic Bitmap"_s << u"Liberation Serif"_s << false << false;
    }

    void familiesAskedFor()
    {
        QFETCH(QString, family);
        QFETCH(QString, askedFor);
        QFETCH(bool, merging);
        QFETCH(bool, asQtPicks);
        QWidget window;
        auto* own = new QLabel(u"Цвета полос"_s, &window);
        auto* inheriting = new QLabel(u"Пять"_s, own);
        QFont font(family, 10, QFont::Bold);
        own->setFont(font);
        const QString shownBefore = QFontInfo(own->font()).family();

        askForInstalledFamilies(&window);

        QCOMPARE(own->font().family(), askedFor);
        QCOMPARE(own->font().pointSize(), 10);
        QCOMPARE(own->font().weight(), QFont::Bold);
        QCOMPARE(!(own->font().styleStrategy() & QFont::NoFontMerging), merging);
        QCOMPARE(QFontInfo(own->font()).family(), asQtPicks ? shownBefore : askedFor);
        QCOMPARE(inheriting->font().family(), askedFor);
        QVERIFY(!window.testAttribute(Qt::WA_SetFont));
    }
};

QTEST_MAIN(InstalledFamiliesTest)
#include "tst_installedfamilies.moc"
