// What assistive technology learns about the main window's controls: screen readers and
// magnifiers read the names and descriptions through QAccessible, not the captions' places.

#include <QAccessible>
#include <QTest>

#include <memory>

#include "mainwindow_driver.h"
#include "varnel_settings.h"
#include "varnel_unit.h"

namespace {

QString accessibleText(QWidget* widget, QAccessible::Text kind)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(kind) : u"<no interface>"_qs;
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

private slots:
    void init()
    {
        form = std::make_unique<TForm1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    void cleanup() { form.reset(); }

    void names_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description"); // not checked when empty
        const QString heading = u"Количество цветных полос"_qs;
        QTest::newRow("band 1") << u"cb1"_qs << u"Первая полоса"_qs << QString();
        QTest::newRow("band 2") << u"cb2"_qs << u"Вторая полоса"_qs << QString();
        QTest::newRow("band 3") << u"cb3"_qs << u"Третья полоса"_qs << QString();
        QTest::newRow("band 4") << u"cb4"_qs << u"Четвёртая полоса"_qs << QString();
        QTest::newRow("band 5") << u"cb5"_qs << u"Пятая полоса"_qs << QString();
        QTest::newRow("band 6") << u"cb6"_qs << u"Шестая полоса"_qs << QString();
        QTest::newRow("four bands") << u"rb1"_qs << u"Четыре"_qs << heading;
        QTest::newRow("five bands") << u"rb2"_qs << u"Пять"_qs << heading;
        QTest::newRow("six bands") << u"rb3"_qs << u"Шесть"_qs << heading;
        QTest::newRow("band-count group") << u"Panel1"_qs << heading << QString();
        QTest::newRow("memo") << u"mm1"_qs << u"Результат"_qs << QString();
        QTest::newRow("resistor") << u"Image1"_qs << u"249 ом 10% "_qs << u"Какой красавец !"_qs;
        QTest::newRow("ham radio link") << u"Image2"_qs << u"Лучший радиолюбительский ресурс"_qs << QString();
        QTest::newRow("search link") << u"Image3"_qs << u"Лучший поисковик ру-нета"_qs << QString();
        QTest::newRow("web site link") << u"IReference1"_qs
                                       << u"http://"_qs + QString::fromUtf16(VarnelWebHost) + u'/' << QString();
        // Named by its address, not by the notice that turns every 200 ms.
        QTest::newRow("mail link") << u"IRf1"_qs << u"mailto: "_qs + QString::fromUtf16(VarnelContactEmail)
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
        const std::pair<QComboBox*, QString> picks[] = {
            {form->cb1, u"Красный"_qs}, {form->cb2, u"Красный"_qs}, {form->cb3, u"Красный"_qs},
            {form->cb4, u"Золотистый"_qs}};
        for (const auto& [box, colour] : picks)
            pick(box, colour);

        const QString nominal = form->Label10->text();
        QVERIFY(nominal.startsWith(u"2,2 кОм"_qs));
        QCOMPARE(accessibleText(form->Image1, QAccessible::Name), nominal);
    }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
