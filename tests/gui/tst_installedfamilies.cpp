// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QTest>

#include "installedfamilies.h"

using namespace Qt::StringLiterals;

// A window whose captions name a classic family that is missing asks for its first installed
// substitute instead; the font Qt picks, and so what the user sees, is the same.
class InstalledFamiliesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(QFontDatabase::families().contains(u"Liberation Serif"_s), "fonts-liberation2 is needed");
        QVERIFY(!QFontDatabase::families().contains(u"Classic Serif"_s));
        QFont::insertSubstitutions(u"Classic Serif"_s, {u"No Such Family"_s, u"Liberation Serif"_s});
        QFont::insertSubstitutions(u"Classic Unknown"_s, {u"No Such Family"_s});
    }

    void familiesAskedFor_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("askedFor"); // what the widget then asks for
        QTest::addColumn<bool>("merging");     // whether other fonts may still fill in
        QTest::newRow("missing, substitute installed") << u"Classic Serif"_s << u"Liberation Serif"_s << false;
        QTest::newRow("installed") << u"Liberation Sans"_s << u"Liberation Sans"_s << true;
        QTest::newRow("missing, no substitute installed") << u"Classic Unknown"_s << u"Classic Unknown"_s << true;
    }

    void familiesAskedFor()
    {
        QFETCH(QString, family);
        QFETCH(QString, askedFor);
        QFETCH(bool, merging);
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
        QCOMPARE(QFontInfo(own->font()).family(), shownBefore);
        QCOMPARE(inheriting->font().family(), askedFor);
        QVERIFY(!window.testAttribute(Qt::WA_SetFont));
    }
};

QTEST_MAIN(InstalledFamiliesTest)
#include "tst_installedfamilies.moc"
