// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology learns about the main window's controls: screen readers and
// magnifiers read the names and descriptions through QAccessible, not the captions' places.

#include <QAccessible>
#include <QTest>

#include <memory>

#include "mainwindow.h"
#include "mainwindow_driver.h"
#include "varnel_settings.h"

using namespace Qt::StringLiterals;

namespace {

QString accessibleText(QWidget* widget, QAccessible::Text kind)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(kind) : u"<no interface>"_s;
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestedMainWindow> form;

private slots:
    void init() { QVERIFY(setUpMainWindow(form, Shown::Exposed)); }

    void cleanup() { form.reset(); }

    void names_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description"); // not checked when empty
        const QString heading = u"Количество цветных полос"_s;
        QTest::newRow("band 1") << u"band1Box"_s << u"Первая полоса"_s << QString();
        QTest::newRow("band 2") << u"band2Box"_s << u"Вторая полоса"_s << QString();
        QTest::newRow("band 3") << u"band3Box"_s << u"Третья полоса"_s << QString();
        QTest::newRow("band 4") << u"band4Box"_s << u"Четвёртая полоса"_s << QString();
        QTest::newRow("band 5") << u"band5Box"_s << u"Пятая полоса"_s << QString();
        QTest::newRow("band 6") << u"band6Box"_s << u"Шестая полоса"_s << QString();
        QTest::newRow("four bands") << u"fourBandsButton"_s << u"Четыре"_s << heading;
        QTest::newRow("five bands") << u"fiveBandsButton"_s << u"Пять"_s << heading;
        QTest::newRow("six bands") << u"sixBandsButton"_s << u"Шесть"_s << heading;
        QTest::newRow("band-count group") << u"bandCountPanel"_s << heading << QString();
        QTest::newRow("memo") << u"resultMemo"_s << u"Результат"_s << QString();
        QTest::newRow("resistor") << u"resistorPicture"_s << u"249 ом 10% "_s << u"Какой красавец !"_s;
        QTest::newRow("ham radio link") << u"radioPortalLink"_s << u"Лучший радиолюбительский ресурс"_s << QString();
        QTest::newRow("search link") << u"searchEngineLink"_s << u"Лучший поисковик ру-нета"_s << QString();
        QTest::newRow("web site link") << u"siteLink"_s << u"http://"_s + QString::fromUtf16(VarnelWebHost) + u'/'
                                       << QString();
        // Named by its address, not by the notice that turns every 200 ms.
        QTest::newRow("mail link") << u"noticeLink"_s << u"mailto: "_s + QString::fromUtf16(VarnelContactEmail)
                                   << QString();
    }

    void names()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(QString, description);
        auto* widget = form->findChild<QWidget*>(control);
        QVERIFY(widget);
        QCOMPARE(accessibleText(widget, QAccessible::Name), name);
        if (!description.isEmpty())
            QCOMPARE(accessibleText(widget, QAccessible::Description), description);
    }

    void theResistorIsNamedByItsNominal()
    {
        const std::pair<QComboBox*, QString> picks[] = {{form->band1Box, u"Красный"_s}, {form->band2Box, u"Красный"_s},
            {form->band3Box, u"Красный"_s}, {form->band4Box, u"Золотистый"_s}};
        for (const auto& [box, colour] : picks)
            pick(box, colour);

        const QString nominal = form->nominalCaption->text();
        QVERIFY(nominal.startsWith(u"2,2 кОм"_s));
        QCOMPARE(accessibleText(form->resistorPicture, QAccessible::Name), nominal);
    }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
