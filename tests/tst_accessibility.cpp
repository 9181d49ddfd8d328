// What assistive technology learns about the main window's controls: screen readers and
// magnifiers read the names and descriptions through QAccessible, not the captions' places.

#include <QAccessible>
#include <QTest>

#include <memory>

#include "mainwindow_driver.h"
#include "varnel_settings.h"
#include "varnel_unit.h"

using namespace Qt::StringLiterals;

namespace {

// Gives back a marker text when the widget has no accessible interface, so a failing comparison
// shows that cause and no null pointer is followed.
QString accessibleText(QWidget* widget, QAccessible::Text kind)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(kind) : u"<no interface>"_s;
}

} // namespace

// Every test works on a window of its own: init builds and shows it, cleanup destroys it. A pick
// made in one test therefore cannot change the names another one reads.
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
        // One text in two roles: the name of Panel1 and the description of its three radio
        // buttons, so that "Четыре" alone is not left without saying what is counted.
        const QString heading = u"Количество цветных полос"_s;
        QTest::newRow("band 1") << u"cb1"_s << u"Первая полоса"_s << QString();
        QTest::newRow("band 2") << u"cb2"_s << u"Вторая полоса"_s << QString();
        QTest::newRow("band 3") << u"cb3"_s << u"Третья полоса"_s << QString();
        QTest::newRow("band 4") << u"cb4"_s << u"Четвёртая полоса"_s << QString();
        QTest::newRow("band 5") << u"cb5"_s << u"Пятая полоса"_s << QString();
        QTest::newRow("band 6") << u"cb6"_s << u"Шестая полоса"_s << QString();
        QTest::newRow("four bands") << u"rb1"_s << u"Четыре"_s << heading;
        QTest::newRow("five bands") << u"rb2"_s << u"Пять"_s << heading;
        QTest::newRow("six bands") << u"rb3"_s << u"Шесть"_s << heading;
        QTest::newRow("band-count group") << u"Panel1"_s << heading << QString();
        QTest::newRow("memo") << u"mm1"_s << u"Результат"_s << QString();
        // The trailing space belongs to the caption. No colour has been picked when this row is
        // read, so the name is still the start text.
        QTest::newRow("resistor") << u"Image1"_s << u"249 ом 10% "_s << u"Какой красавец !"_s;
        QTest::newRow("ham radio link") << u"Image2"_s << u"Лучший радиолюбительский ресурс"_s << QString();
        QTest::newRow("search link") << u"Image3"_s << u"Лучший поисковик ру-нета"_s << QString();
        // The scheme and the closing slash are in the name, while the label itself shows the bare
        // host.
        QTest::newRow("web site link") << u"IReference1"_s << u"http://"_s + QString::fromUtf16(VarnelWebHost) + u'/'
                                       << QString();
        // Named by its address, not by the notice that turns every 200 ms.
        QTest::newRow("mail link") << u"IRf1"_s << u"mailto: "_s + QString::fromUtf16(VarnelContactEmail) << QString();
    }

    void names()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(QString, description);
        // Found by object name; a control that was renamed fails at the QVERIFY below, before the
        // pointer is used.
        auto* widget = form->findChild<QWidget*>(control);
        QVERIFY(widget);
        QCOMPARE(accessibleText(widget, QAccessible::Name), name);
        if (!description.isEmpty())
            QCOMPARE(accessibleText(widget, QAccessible::Description), description);
    }

    // The name has to follow the label after a pick. Red, red, red reads 2, 2 and a factor of 100,
    // so 2200 ohms, which the caption gives as "2,2 кОм".
    void theResistorIsNamedByItsNominal()
    {
        const std::pair<QComboBox*, QString> picks[] = {{form->cb1, u"Красный"_s}, {form->cb2, u"Красный"_s},
            {form->cb3, u"Красный"_s}, {form->cb4, u"Золотистый"_s}};
        for (const auto& [box, colour] : picks)
            pick(box, colour);

        const QString nominal = form->Label10->text();
        // Shows that the picks took effect: otherwise the comparison below could pass on the
        // untouched start caption.
        QVERIFY(nominal.startsWith(u"2,2 кОм"_s));
        QCOMPARE(accessibleText(form->Image1, QAccessible::Name), nominal);
    }
};

// Q_OBJECT in a .cpp file needs its generated code included after the class, hence the .moc line.
QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
