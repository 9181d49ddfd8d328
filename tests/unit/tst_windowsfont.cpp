// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Which family draws on Windows the texts the window descriptions write in MS Sans Serif, from
// the families that can be drawn at any size there.

#include <QTest>

#include "fonts.h"

using namespace Qt::StringLiterals;

class WindowsFontTest : public QObject {
    Q_OBJECT

private slots:
    void chosenFamily_data()
    {
        QTest::addColumn<QStringList>("drawable");
        QTest::addColumn<QString>("ui");
        QTest::addColumn<QString>("chosen");

        QTest::newRow("Windows: Microsoft Sans Serif before Tahoma and the UI font")
            << QStringList {u"Segoe UI"_s, u"Tahoma"_s, u"Microsoft Sans Serif"_s, u"Times New Roman"_s}
            << u"Segoe UI"_s << u"Microsoft Sans Serif"_s;
        QTest::newRow("Wine's own fonts: Tahoma")
            << QStringList {u"Tahoma"_s, u"DejaVu Serif"_s, u"Liberation Sans"_s} << u"Tahoma"_s << u"Tahoma"_s;
        QTest::newRow("Tahoma before the UI font")
            << QStringList {u"Segoe UI"_s, u"Tahoma"_s} << u"Segoe UI"_s << u"Tahoma"_s;
        QTest::newRow("neither: the UI font") << QStringList {u"C059"_s, u"DejaVu Serif"_s, u"Liberation Sans"_s}
                                              << u"Liberation Sans"_s << u"Liberation Sans"_s;
        // The bitmap MS Sans Serif is not among the drawable ones, nor is it a choice.
        QTest::newRow("MS Sans Serif itself is no choice")
            << QStringList {u"MS Sans Serif"_s, u"Segoe UI"_s} << u"Segoe UI"_s << u"Segoe UI"_s;
        QTest::newRow("as the list spells it")
            << QStringList {u"TAHOMA"_s, u"microsoft sans serif"_s} << u"Segoe UI"_s << u"microsoft sans serif"_s;
        QTest::newRow("nothing drawable: the UI font") << QStringList() << u"MS Shell Dlg"_s << u"MS Shell Dlg"_s;
    }

    void chosenFamily()
    {
        QFETCH(QStringList, drawable);
        QFETCH(QString, ui);
        QFETCH(QString, chosen);
        QCOMPARE(windowsSansSerif(drawable, ui), chosen);
    }
};

QTEST_APPLESS_MAIN(WindowsFontTest)
#include "tst_windowsfont.moc"
