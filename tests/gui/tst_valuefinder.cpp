// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <memory>

#include "colors.h"
#include "fonts.h"
#include "mainwindow.h"
#include "mainwindow_driver.h"
#include "valuefinderwindow.h"

using namespace Qt::StringLiterals;

// The window "Подбор номинала" with the main window and the real nominal library.
class TestValueFinder : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void commandOnTheMenuBar();
    void madeOnFirstUseAndOnlyOnce();
    void typedValueGoesToTheMainWindow_data();
    void typedValueGoesToTheMainWindow();
    void refusedValueLeavesTheMainWindowAlone();
    void checkFollowsTheReading();
    void choicesAndAccessibleNames();
    void smdCodeGoesIntoTheValue_data();
    void smdCodeGoesIntoTheValue();
    void refusedSmdCodeChangesNothing();
    void letterCodeSetsValueAndTolerance();
    void kindChosenByKeyboardReadsMarkings();
    void resistorPagesHiddenForOtherKinds();
    void typedValueGetsItsMarkings();
    void coilBandsRead_data();
    void coilBandsRead();
    void everyLineFitsItsPlace();
    void opensBesideAndKeepsThePlace();

private:
    ValueFinderWindow* open();
    template <typename T>
    T* child(const char* name)
    {
        T* w = finder()->findChild<T*>(QString::fromLatin1(name));
        if (!w)
            qFatal("no %s", name);
        return w;
    }
    // The one control in the group titled `group` that screen readers call `name`.
    template <typename T>
    T* named(const QString& group, const QString& name)
    {
        QList<T*> found;
        for (QGroupBox* box : finder()->findChildren<QGroupBox*>()) {
            if (box->title() != group)
                continue;
            for (T* w : box->findChildren<T*>()) {
                const QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
                if (a && a->text(QAccessible::Name) == name)
                    found << w;
            }
        }
        if (found.size() != 1)
            qFatal("%d controls named %s in %s", int(found.size()), qPrintable(name), qPrintable(group));
        return found.first();
    }
    ValueFinderWindow* finder() const { return form->findChild<ValueFinderWindow*>(); }
    QAction* command() const { return form->findChild<QAction*>(u"valueFinderAction"_s); }

    std::unique_ptr<TestedMainWindow> form;
};

namespace {

// Typing, one key event a character, as a keyboard of any layout sends it.
void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace

void TestValueFinder::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    setUpAsTheProgram();
    installFontSubstitutes();
}

void TestValueFinder::init() { QVERIFY(setUpMainWindow(form, Shown::Active)); }

void TestValueFinder::cleanup() { form.reset(); }

ValueFinderWindow* TestValueFinder::open()
{
    command()->trigger();
    return finder();
}

void TestValueFinder::commandOnTheMenuBar()
{
    const QList<QAction*> bar = form->mainMenu->actions();
    QVERIFY(bar.size() >= 4);
    QCOMPARE(bar.indexOf(command()), bar.indexOf(form->aboutAction) + 1);
    QCOMPARE(command()->text(), u"&Подбор номинала"_s);
    QCOMPARE(command()->shortcut(), QKeySequence(Qt::Key_F3));
    QVERIFY(!command()->menu());

    // F3 reaches it from the main window.
    QVERIFY(!finder());
    QTest::keyClick(form.get(), Qt::Key_F3);
    QTRY_VERIFY(finder() && finder()->isVisible());
}

void TestValueFinder::madeOnFirstUseAndOnlyOnce()
{
    QVERIFY(!finder()); // not made with the main window
    ValueFinderWindow* first = open();
    QVERIFY(first && first->isVisible());
    QVERIFY(!first->isModal());
    QCOMPARE(first->windowTitle(), u"Подбор номинала"_s);
    // Within the screen's free area, frame and all, whatever the scale (on Wayland, where a
    // client does not learn its place, as large as that area at most).
    QVERIFY(QTest::qWaitForWindowExposed(first));
    const QRect work = form->screen()->availableGeometry();
    const bool placed = QGuiApplication::platformName() != u"wayland";
    QVERIFY2(placed
            ? work.contains(first->frameGeometry())
            : first->frameGeometry().width() <= work.width() && first->frameGeometry().height() <= work.height(),
        qPrintable(u"%1×%2 in %3×%4"_s.arg(first->frameGeometry().width())
                       .arg(first->frameGeometry().height())
                       .arg(work.width())
                       .arg(work.height())));
    const QSize size = first->size();
    first->close();
    QCOMPARE(open(), first);
    QCOMPARE(form->findChildren<ValueFinderWindow*>().size(), 1);
    // Long and short results keep the size.
    child<QLineEdit>("valueEdit")->setText(u"4,7512345 кОм"_s);
    QCoreApplication::processEvents();
    QCOMPARE(first->size(), size);
}

void TestValueFinder::typedValueGoesToTheMainWindow_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("tolerance"); // index in "Допуск"; -1 leaves it
    QTest::addColumn<int>("coefficient");
    QTest::addColumn<QString>("colours");
    QTest::addColumn<QString>("memo");
    QTest::addColumn<int>("bands");
    QTest::newRow("4k7") << "4k7" << -1 << 0 << u"Жёлтый, Фиолетовый, Красный, Золотистый"_s << u"4,7 кОм 5% "_s << 4;
    QTest::newRow("4,75 кОм") << u"4,75 кОм"_s << -1 << 0 << u"Жёлтый, Фиолетовый, Зелёный, Коричневый, Золотистый"_s
                              << u"4,75 кОм 5% "_s << 5;
    QTest::newRow("Russian layout 4к7 1% 50 ppm")
        << u"4к7"_s << 3 << 2 << u"Жёлтый, Фиолетовый, Чёрный, Коричневый, Коричневый, Красный"_s
        << u"4,7 кОм 1% 50 ppm/K"_s << 6;
}

void TestValueFinder::typedValueGoesToTheMainWindow()
{
    QFETCH(QString, typed);
    QFETCH(int, tolerance);
    QFETCH(int, coefficient);
    QFETCH(QString, colours);
    QFETCH(QString, memo);
    QFETCH(int, bands);
    ValueFinderWindow* w = open();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    if (tolerance >= 0)
        child<QComboBox>("toleranceBox")->setCurrentIndex(tolerance);
    child<QComboBox>("coefficientBox")->setCurrentIndex(coefficient);
    QLineEdit* field = child<QLineEdit>("valueEdit");
    field->setFocus();
    typeText(field, typed);
    QCOMPARE(child<QLabel>("colorsResult")->text(), colours);
    // The strip is drawn for the screen's pixels.
    const QPixmap strip = child<QLabel>("colorStrip")->pixmap();
    QVERIFY(!strip.isNull());
    QCOMPARE(strip.devicePixelRatio(), w->devicePixelRatioF());
    QCOMPARE(strip.size(), child<QLabel>("colorStrip")->size() * w->devicePixelRatioF());
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(form->resultMemo->toPlainText(), memo);
    QCOMPARE(form->nominalCaption->text(), memo);
    // Each band's swatch has the colour its strip shows on the main window's resistor.
    const QImage swatches = strip.toImage();
    for (int b = 0; b < bands; ++b) {
        const QPoint middle(int((1 + b * 14 + 6) * w->devicePixelRatioF()), strip.height() / 2);
        QCOMPARE(QColor(swatches.pixel(middle)), QColor(QRgb(bandLook(form->reading().bandSlots[b]))));
    }
    QCOMPARE((std::array {form->fourBandsButton, form->fiveBandsButton, form->sixBandsButton})[bands - 4]->isChecked(),
        true);
    // Picked through the boxes, as a user picks: their texts are the colours.
    QStringList picked;
    for (int b = 0; b < bands; ++b)
        picked << form->bandBoxes()[b]->currentText();
    QCOMPARE(picked.join(u", "_s), colours);
    // The button does the same.
    (bands == 4 ? form->fiveBandsButton : form->fourBandsButton)->setChecked(true);
    QCOMPARE(form->resultMemo->toPlainText(), QString());
    QTest::mouseClick(child<QPushButton>("showButton"), Qt::LeftButton);
    QCOMPARE(form->resultMemo->toPlainText(), memo);
}

void TestValueFinder::refusedValueLeavesTheMainWindowAlone()
{
    pick(form->band1Box, u"Красный"_s);
    const QString before = form->resultMemo->toPlainText();
    ValueFinderWindow* w = open();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QLineEdit* field = child<QLineEdit>("valueEdit");
    for (const QString& typed : {u"abc"_s, u"0"_s, u"4,751 кОм"_s, u"1000G"_s}) {
        field->clear();
        typeText(field, typed);
        const QString line = child<QLabel>("colorsResult")->text();
        QVERIFY2(!line.isEmpty() && !line.contains(u'\n'), qPrintable(line));
        QVERIFY(!child<QPushButton>("showButton")->isEnabled());
        QVERIFY(child<QLabel>("colorStrip")->pixmap().isNull());
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(form->resultMemo->toPlainText(), before);
    }
    field->clear();
    QVERIFY(child<QLabel>("colorsResult")->text().startsWith(u"Введите номинал"_s));
}

void TestValueFinder::checkFollowsTheReading()
{
    ValueFinderWindow* w = open();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(child<QLabel>("seriesResult")->text(), u"—"_s);
    pick(form->band1Box, u"Красный"_s);
    pick(form->band2Box, u"Красный"_s);
    pick(form->band3Box, u"Красный"_s);
    pick(form->band4Box, u"Коричневый"_s);
    QCOMPARE(form->resultMemo->toPlainText(), u"2,2 кОм 1% "_s);
    QCOMPARE(child<QLabel>("seriesResult")->text(), u"E6, E12, E24"_s);
    QCOMPARE(child<QLabel>("limitsResult")->text(), u"2,178 … 2,222 кОм"_s);
    QCOMPARE(named<QLabel>(u"Проверка"_s, u"Код SMD"_s)->text(), u"222, 2201"_s);
    QCOMPARE(child<QLabel>("otherEndResult")->text(),
        u"Коричневый, Красный, Красный, Красный: 1,2 кОм 2% (E12, E24, E192)"_s);

    pick(form->band4Box, u"Золотистый"_s);
    QVERIFY(child<QLabel>("otherEndResult")->text().contains(u"полоса допуска"_s));
    pick(form->band2Box, u"Зелёный"_s); // 2,5 кОм 5 %: not in E24
    QVERIFY(child<QLabel>("seriesResult")
                ->text()
                .startsWith(u"нестандартный номинал (ряд E24), ближайшие: 2,4 кОм и 2,7 кОм"_s));

    // Yellow-violet-red-gold, 4,7 кОм 5 %: three and four digits, no EIA-96 (not in E96).
    pick(form->band1Box, u"Жёлтый"_s);
    pick(form->band2Box, u"Фиолетовый"_s);
    pick(form->band3Box, u"Красный"_s);
    QCOMPARE(form->resultMemo->toPlainText(), u"4,7 кОм 5% "_s);
    QCOMPARE(named<QLabel>(u"Проверка"_s, u"Код SMD"_s)->text(), u"472, 4701"_s);

    form->fiveBandsButton->setChecked(true); // the switch clears the reading
    QCOMPARE(child<QLabel>("seriesResult")->text(), u"—"_s);
    QCOMPARE(named<QLabel>(u"Проверка"_s, u"Код SMD"_s)->text(), u"—"_s);
    // 4,75 кОм: its EIA-96 code at 1 %, which that code says, and not at 2 %.
    pick(form->band1Box, u"Жёлтый"_s);
    pick(form->band2Box, u"Фиолетовый"_s);
    pick(form->band3Box, u"Зелёный"_s);
    pick(form->band4Box, u"Коричневый"_s);
    pick(form->band5Box, u"Коричневый"_s);
    QCOMPARE(form->resultMemo->toPlainText(), u"4,75 кОм 1% "_s);
    QCOMPARE(named<QLabel>(u"Проверка"_s, u"Код SMD"_s)->text(), u"4751, 66B"_s);
    pick(form->band5Box, u"Красный"_s);
    QCOMPARE(form->resultMemo->toPlainText(), u"4,75 кОм 2% "_s);
    QCOMPARE(named<QLabel>(u"Проверка"_s, u"Код SMD"_s)->text(), u"4751"_s);

    form->fourBandsButton->setChecked(true);
    QCOMPARE(child<QLabel>("seriesResult")->text(), u"—"_s);
    QCOMPARE(child<QLabel>("otherEndResult")->text(), u"—"_s);
}

void TestValueFinder::choicesAndAccessibleNames()
{
    open();
    QStringList tolerances;
    auto* tol = child<QComboBox>("toleranceBox");
    for (int i = 0; i < tol->count(); ++i)
        tolerances << tol->itemText(i);
    QCOMPARE(tolerances.join(u'|'), u"10 %|5 %|2 %|1 %|0,5 %|0,25 %|0,1 %|0,01 %"_s);
    QCOMPARE(tol->currentText(), u"5 %"_s);
    auto* ppm = child<QComboBox>("coefficientBox");
    QCOMPARE(ppm->itemText(0), u"нет"_s);
    QCOMPARE(ppm->count(), 8);
    auto* bands = child<QComboBox>("bandCountBox");
    QCOMPARE(bands->currentText(), u"авто"_s);
    QCOMPARE(bands->count(), 4);

    const QList<std::pair<const char*, QString>> names = {{"valueEdit", u"Номинал"_s}, {"toleranceBox", u"Допуск"_s},
        {"coefficientBox", u"ТКС"_s}, {"bandCountBox", u"Полос"_s}, {"showButton", u"Показать в главном окне"_s},
        {"colorsResult", u"Цвета"_s}, {"smdEdit", u"Код SMD"_s}, {"smdButton", u"В номинал"_s},
        {"smdResult", u"Значение кода SMD"_s}, {"seriesResult", u"Ряд"_s}, {"limitsResult", u"Пределы"_s},
        {"smdCodesResult", u"Код SMD"_s}, {"otherEndResult", u"С другой стороны"_s}};
    for (const auto& [name, accessible] : names) {
        QWidget* widget = child<QWidget>(name);
        QCOMPARE(widget->accessibleName(), accessible);
        // Qt names a list with a selection by the selected item; the others say their names.
        if (!qobject_cast<QComboBox*>(widget))
            QCOMPARE(QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name), accessible);
    }
    // A result line says what it shows, under its name.
    typeText(child<QLineEdit>("valueEdit"), u"4k7"_s);
    QCOMPARE(QAccessible::queryAccessibleInterface(child<QLabel>("colorsResult"))->text(QAccessible::Description),
        u"Жёлтый, Фиолетовый, Красный, Золотистый"_s);
    QCOMPARE(child<QGroupBox>("byValueGroup")->title(), u"По номиналу"_s);
    QCOMPARE(child<QGroupBox>("checkGroup")->title(), u"Проверка"_s);
}

void TestValueFinder::smdCodeGoesIntoTheValue_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("byButton"); // or by Enter
    QTest::addColumn<QString>("reads");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("tolerance");
    QTest::addColumn<QString>("colours");
    QTest::addColumn<QString>("memo");
    QTest::newRow("472") << u"472"_s << false << u"= 4,7 кОм"_s << u"4,7 кОм"_s << u"5 %"_s
                         << u"Жёлтый, Фиолетовый, Красный, Золотистый"_s << u"4,7 кОм 5% "_s;
    QTest::newRow("01c, EIA-96 sets 1 %") << u" 01c"_s << true << u"= 10 кОм 1 %"_s << u"10 кОм"_s << u"1 %"_s
                                          << u"Коричневый, Чёрный, Чёрный, Красный, Коричневый"_s << u"10 кОм 1% "_s;
    QTest::newRow("4R7") << u"4R7"_s << true << u"= 4,7 Ом"_s << u"4,7 Ом"_s << u"5 %"_s
                         << u"Жёлтый, Фиолетовый, Золотистый, Золотистый"_s << u"4,7 Ом 5% "_s;
}

void TestValueFinder::smdCodeGoesIntoTheValue()
{
    QFETCH(QString, code);
    QFETCH(bool, byButton);
    QFETCH(QString, reads);
    QFETCH(QString, value);
    QFETCH(QString, tolerance);
    QFETCH(QString, colours);
    QFETCH(QString, memo);
    ValueFinderWindow* w = open();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QString group = u"По номиналу"_s;
    auto* field = named<QLineEdit>(group, u"Код SMD"_s);
    field->setFocus();
    typeText(field, code);
    QCOMPARE(named<QLabel>(group, u"Значение кода SMD"_s)->text(), reads);
    QCOMPARE(named<QLineEdit>(group, u"Номинал"_s)->text(), QString()); // not before it is asked for
    if (byButton)
        QTest::mouseClick(named<QPushButton>(group, u"В номинал"_s), Qt::LeftButton);
    else
        QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(named<QLineEdit>(group, u"Номинал"_s)->text(), value);
    QCOMPARE(child<QComboBox>("toleranceBox")->currentText(), tolerance);
    QCOMPARE(named<QLabel>(group, u"Цвета"_s)->text(), colours);
    QCOMPARE(form->resultMemo->toPlainText(), QString()); // the main window waits for the button
    QTest::mouseClick(named<QPushButton>(group, u"Показать в главном окне"_s), Qt::LeftButton);
    QCOMPARE(form->resultMemo->toPlainText(), memo);
}

void TestValueFinder::refusedSmdCodeChangesNothing()
{
    ValueFinderWindow* w = open();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QString group = u"По номиналу"_s;
    auto* value = named<QLineEdit>(group, u"Номинал"_s);
    value->setText(u"4k7"_s);
    auto* field = named<QLineEdit>(group, u"Код SMD"_s);
    auto* line = named<QLabel>(group, u"Значение кода SMD"_s);
    auto* use = named<QPushButton>(group, u"В номинал"_s);
    QVERIFY(!use->isEnabled()); // nothing typed yet
    QVERIFY(line->text().startsWith(u"Введите код"_s));
    for (const QString& code : {u"97A"_s, u"4R7R"_s, u"ABC"_s, u"47"_s, u"4K7"_s}) {
        field->clear();
        typeText(field, code);
        QVERIFY2(!line->text().isEmpty() && !line->text().contains(u'\n') && !line->text().startsWith(u'='),
            qPrintable(code + u": "_s + line->text()));
        QVERIFY(!use->isEnabled());
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(value->text(), u"4k7"_s);
        QCOMPARE(child<QComboBox>("toleranceBox")->currentText(), u"5 %"_s);
    }
    QCOMPARE(line->text(), u"Буквы «K» в кодах SMD нет; бывают R вместо запятой и множители EIA-96: ZYRXSABHCDEF."_s);

    // The jumper is a value, zero: it goes into "Номинал", which tells why it has no colours.
    field->clear();
    typeText(field, u"000"_s);
    QCOMPARE(line->text(), u"= 0 Ом: это перемычка."_s);
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(value->text(), u"0 Ом"_s);
    QVERIFY(named<QLabel>(group, u"Цвета"_s)->text().startsWith(u"Нулевой номинал"_s));
    QVERIFY(!named<QPushButton>(group, u"Показать в главном окне"_s)->isEnabled());
    QCOMPARE(form->resultMemo->toPlainText(), QString());
}

// Whatever a result line says fits its place, and every caption its control, at the run's scale
// and fonts: the window keeps its fixed size, so nothing may need more.
void TestValueFinder::everyLineFitsItsPlace()
{
    ValueFinderWindow* w = open();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QSize size = w->size();
    auto* smdLine = child<QLabel>("smdResult");
    auto* colorsLine = child<QLabel>("colorsResult");
    QStringList cut;
    const auto check = [&](QLabel* line) {
        if (line->heightForWidth(line->width()) > line->height())
            cut << line->text();
    };
    for (const QString& code : {u""_s, u"ABC"_s, u"4K7"_s, u"01С"_s, u"97A"_s, u"4R7R"_s, u"47"_s, u"47000"_s, u"047"_s,
             u"0470"_s, u"000"_s, u"96F"_s}) {
        child<QLineEdit>("smdEdit")->setText(code);
        check(smdLine);
    }
    for (const QString& typed :
        {u""_s, u"abc"_s, u"0"_s, u"4,751 кОм"_s, u"9,95"_s, u"1000G"_s, u"0,05"_s, u"4k7"_s, u"999G"_s}) {
        for (int bands = 0; bands < 4; ++bands) {
            child<QComboBox>("bandCountBox")->setCurrentIndex(bands);
            child<QLineEdit>("valueEdit")->setText(typed);
            check(colorsLine);
        }
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    // Each page laid out as it is shown, for each kind of part; what a kind hides is not shown.
    auto* pages = child<QTabWidget>("pages");
    auto* kind = child<QComboBox>("kindBox");
    for (int k = 0; k < kind->count(); ++k) {
        kind->setCurrentIndex(k);
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            QCoreApplication::processEvents();
            for (QLabel* caption : pages->currentWidget()->findChildren<QLabel*>()) {
                if (caption->isVisibleTo(pages) && !caption->wordWrap() && !caption->text().isEmpty())
                    QVERIFY2(caption->sizeHint().width() <= caption->width(), qPrintable(caption->text()));
            }
            for (QPushButton* button : pages->currentWidget()->findChildren<QPushButton*>())
                QVERIFY2(!button->isVisibleTo(pages) || button->sizeHint().width() <= button->width(),
                    qPrintable(button->text()));
            QCOMPARE(w->size(), size);
        }
    }
    kind->setCurrentIndex(0);
}

void TestValueFinder::opensBesideAndKeepsThePlace()
{
    if (QGuiApplication::platformName() == u"wayland")
        QSKIP("A Wayland client neither places its windows nor learns where the compositor put them");
    ValueFinderWindow* w = open();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QRect main = form->frameGeometry();
    const QRect work = form->screen()->availableGeometry();
    if (main.right() + w->frameGeometry().width() <= work.right()) {
        // Room on the right: there, top edges lined up, the main window all in view.
        QTRY_COMPARE(w->frameGeometry().topLeft(), QPoint(main.right() + 1, main.top()));
        QVERIFY(!w->frameGeometry().intersects(main));
    } else if (w->frameGeometry().width() <= work.width() && w->frameGeometry().height() <= work.height()) {
        // Wherever it goes, the whole window is on the main window's screen.
        QVERIFY(work.contains(w->frameGeometry()));
    } else {
        // Larger than the screen one way or both (a small screen scaled up): its top left corner
        // in view, at the screen's edge on the side where it is too large.
        const QRect frame = w->frameGeometry();
        QVERIFY(work.contains(frame.topLeft()));
        if (frame.height() > work.height())
            QCOMPARE(frame.top(), work.top());
        if (frame.width() > work.width())
            QCOMPARE(frame.left(), work.left());
    }
    w->move(w->pos() + QPoint(-30, 20));
    const QPoint moved = w->pos();
    QTest::keyClick(child<QLineEdit>("valueEdit"), Qt::Key_Escape);
    QTRY_VERIFY(!w->isVisible());
    QCOMPARE(open(), w);
    QTRY_COMPARE(w->pos(), moved);
    // Closed by its close box too, as a window's close does it.
    QVERIFY(w->close());
    QVERIFY(!w->isVisible());
}

void TestValueFinder::letterCodeSetsValueAndTolerance()
{
    open();
    auto* value = child<QLineEdit>("valueEdit");
    auto* tolerance = child<QComboBox>("toleranceBox");
    auto* colors = child<QLabel>("colorsResult");
    value->setText(u"4,7 кОм"_s);
    const QString fivePercent = colors->text();
    tolerance->setCurrentIndex(tolerance->findData(1000));
    QVERIFY(colors->text() != fivePercent);

    // The Cyrillic letter code with its tolerance letter: the value and ±5 %.
    value->clear();
    typeText(value, u"4К7И"_s);
    QCOMPARE(tolerance->currentData().toInt(), 500);
    QCOMPARE(colors->text(), fivePercent);
    QVERIFY(child<QPushButton>("showButton")->isEnabled());
    // ±20 % is no band of the list: refused, not coded with the tolerance chosen before.
    value->setText(u"4K7M"_s);
    QCOMPARE(colors->text(), u"Такого допуска нет в списке полосы допуска."_s);
    QVERIFY(!child<QPushButton>("showButton")->isEnabled());
}

void TestValueFinder::kindChosenByKeyboardReadsMarkings()
{
    ValueFinderWindow* w = open();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(w->partKind(), markings::PartKind::Resistor);
    auto* kind = child<QComboBox>("kindBox");
    // Qt names a list by its selected item; the box keeps its own name beside.
    QCOMPARE(kind->accessibleName(), u"Деталь"_s);
    QCOMPARE(QAccessible::queryAccessibleInterface(child<QLineEdit>("markingEdit"))->text(QAccessible::Name),
        u"Маркировка"_s);
    QVERIFY(!child<QGroupBox>("markingGroup")->isVisibleTo(w));

    // Alt+Д reaches the choice, Down picks the capacitor.
    QSignalSpy changed(w, &ValueFinderWindow::partKindChanged);
    // An access key works in the active window; waited for as a state, which on Wayland
    // qWaitForWindowActive does not wait for.
    QVERIFY(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }));
    for (const QTest::KeyAction action : {QTest::Press, QTest::Release})
        QTest::sendKeyEvent(action, w, Qt::Key(0x0414), u"д"_s, Qt::AltModifier);
    QTRY_VERIFY(kind->hasFocus());
    // Tab goes on into the page, Shift+Tab back; the page tabs come before the kind.
    QTest::keyClick(kind, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), child<QLineEdit>("valueEdit"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), kind);
    QTest::keyClick(kind, Qt::Key_Backtab);
    QVERIFY(qobject_cast<QTabBar*>(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), kind);
    QTest::keyClick(kind, Qt::Key_Down);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().first().value<markings::PartKind>(), markings::PartKind::Capacitor);
    QCOMPARE(w->partKind(), markings::PartKind::Capacitor);
    QVERIFY(child<QGroupBox>("markingGroup")->isVisibleTo(w));
    for (const char* resistorOnly : {"checkGroup", "colorsResult", "smdEdit", "bandCountBox"})
        QVERIFY2(!child<QWidget>(resistorOnly)->isVisibleTo(w), resistorOnly);
    QVERIFY(child<QLineEdit>("voltageEdit")->isVisibleTo(w));

    auto* marking = child<QLineEdit>("markingEdit");
    auto* readings = child<QLabel>("markingResult");
    QTest::keyClicks(marking, u"2A104J"_s);
    QVERIFY2(readings->text().startsWith(u"0,1 мкФ = 100 нФ, ±5 %, 100 В — "_s), qPrintable(readings->text()));
    QCOMPARE(readings->accessibleDescription(), readings->text());
    // Read differently by convention and by kind: every reading, each with its word.
    marking->clear();
    typeText(marking, u"М47"_s);
    QVERIFY2(readings->text().contains(u"группа М47: ТКЕ −47 ppm/K"_s), qPrintable(readings->text()));
    QVERIFY2(readings->text().contains(u"0,47 мкФ = 470 нФ — советская маркировка"_s), qPrintable(readings->text()));
    QVERIFY2(readings->text().contains(u"резистор: 470 кОм"_s), qPrintable(readings->text()));
    marking->setText(u"104X"_s);
    QCOMPARE(readings->text(), u"После «104» знак «X» не означает ни допуска, ни напряжения, ни группы."_s);

    // Down again: the coil, whose marking reads as the coil's first.
    QTest::keyClick(kind, Qt::Key_Down);
    QCOMPARE(changed.size(), 2);
    QCOMPARE(w->partKind(), markings::PartKind::Coil);
    QVERIFY(!child<QLineEdit>("voltageEdit")->isVisibleTo(w));
    marking->setText(u"101"_s);
    QVERIFY2(readings->text().startsWith(u"100 мкГн — код из трёх цифр, мкГн\n0,1 мкГн = 100 нГн"_s),
        qPrintable(readings->text()));
}

void TestValueFinder::resistorPagesHiddenForOtherKinds()
{
    ValueFinderWindow* w = open();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    auto* pages = child<QTabWidget>("pages");
    auto* kind = child<QComboBox>("kindBox");
    const int divider = pages->indexOf(child<QWidget>("dividerTab"));
    const int photo = pages->indexOf(child<QWidget>("photoTab"));
    const int compose = pages->indexOf(child<QWidget>("composeTab"));
    // On "Фото" when a capacitor is chosen: the page goes, and another shows.
    pages->setCurrentIndex(photo);
    kind->setCurrentIndex(1);
    QCOMPARE(w->partKind(), markings::PartKind::Capacitor);
    QVERIFY(!pages->isTabVisible(divider));
    QVERIFY(!pages->isTabVisible(photo));
    QVERIFY(pages->isTabVisible(pages->currentIndex()));
    // Ctrl+Tab passes the hidden pages over: from "Составить" round to the first page. A shortcut
    // works in the active window.
    QVERIFY(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }));
    pages->setCurrentIndex(compose);
    QTest::keyClick(w, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(pages->currentIndex(), 0);
    QTest::keyClick(w, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(pages->currentIndex(), compose);
    // Back to the resistor: both pages are there again.
    kind->setCurrentIndex(0);
    QVERIFY(pages->isTabVisible(divider));
    QVERIFY(pages->isTabVisible(photo));
    QTest::keyClick(w, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(pages->currentIndex(), divider);
}

void TestValueFinder::typedValueGetsItsMarkings()
{
    ValueFinderWindow* w = open();
    auto* kind = child<QComboBox>("kindBox");
    kind->setCurrentIndex(kind->findData(static_cast<int>(markings::PartKind::Capacitor)));
    auto* value = child<QLineEdit>("valueEdit");
    auto* letter = child<QComboBox>("letterBox");
    auto* markingsLine = child<QLabel>("valueMarkingsResult");
    typeText(value, u"4,7 нФ"_s);
    QVERIFY2(markingsLine->text().startsWith(u"= 4700 пФ = 4,7 нФ\n472 — код из трёх цифр"_s),
        qPrintable(markingsLine->text()));
    QVERIFY(markingsLine->text().contains(u"\n4Н7 — советская маркировка"_s));
    // With a tolerance and a voltage: the letter, the voltage code.
    letter->setCurrentIndex(letter->findData(int('J')));
    QTest::keyClicks(child<QLineEdit>("voltageEdit"), u"100"_s);
    for (const QString& m : {u"\n472J — "_s, u"\n2A472J — "_s, u"\n4n7J — "_s, u"\n4Н7И — "_s})
        QVERIFY2(markingsLine->text().contains(m), qPrintable(m + u" not in "_s + markingsLine->text()));
    // Three figures: no three-digit code, and why.
    value->setText(u"4n75"_s);
    QVERIFY2(
        markingsLine->text().contains(u"Код из трёх цифр: 4750 пФ = 4,75 нФ — три значащие цифры, а код несёт две."_s),
        qPrintable(markingsLine->text()));

    // A coil: its code and its colours, the military bands among them.
    kind->setCurrentIndex(kind->findData(static_cast<int>(markings::PartKind::Coil)));
    QCOMPARE(w->partKind(), markings::PartKind::Coil);
    value->setText(u"2,2 мкГн"_s);
    for (const QString& m : {u"\n2R2J — "_s, u"\nКрасный, Красный, Золотистый, Золотистый — "_s,
             u"\nСеребристый (широкая), Красный, Золотистый, Красный, Золотистый — военная"_s})
        QVERIFY2(markingsLine->text().contains(m), qPrintable(m + u" not in "_s + markingsLine->text()));

    // Back to the resistor: the page as it was.
    kind->setCurrentIndex(0);
    QVERIFY(!child<QGroupBox>("markingGroup")->isVisibleTo(w));
    QVERIFY(child<QGroupBox>("checkGroup")->isVisibleTo(w));
    QVERIFY(child<QLabel>("colorsResult")->isVisibleTo(w));
}

void TestValueFinder::coilBandsRead_data()
{
    QTest::addColumn<QStringList>("bands"); // colours as the boxes name them, first band first
    QTest::addColumn<QString>("line");
    QTest::newRow("four bands, gold tolerance") << QStringList {u"Жёлтый"_s, u"Фиолетовый"_s, u"Золотистый"_s,
        u"Золотистый"_s} << u"4,7 мкГн, ±5 % — цветовой код, мкГн"_s;
    QTest::newRow("silver ×0,01, brown ±1 %") << QStringList {u"Коричневый"_s, u"Чёрный"_s, u"Серебристый"_s,
        u"Коричневый"_s} << u"0,1 мкГн = 100 нГн, ±1 % — цветовой код, мкГн"_s;
    QTest::newRow("three bands: ±20 %") << QStringList {u"Коричневый"_s, u"Чёрный"_s, u"Красный"_s}
                                        << u"1 мГн, ±20 % — цветовой код, мкГн"_s;
    QTest::newRow("military 2,2 мкГн") << QStringList {u"Серебристый"_s, u"Красный"_s, u"Золотистый"_s, u"Красный"_s,
        u"Золотистый"_s} << u"2,2 мкГн, ±5 % — военная маркировка, пять полос"_s;
    QTest::newRow("gold is no figure") << QStringList {u"Золотистый"_s, u"Красный"_s, u"Красный"_s, u"Золотистый"_s}
                                       << u"Первые две полосы — цифры: от чёрной до белой."_s;
    QTest::newRow("orange is no tolerance") << QStringList {u"Красный"_s, u"Красный"_s, u"Красный"_s,
        u"Оранжевый"_s} << u"Четвёртая полоса — допуск: золотистая, серебристая, коричневая, красная или нет полосы."_s;
}

void TestValueFinder::coilBandsRead()
{
    QFETCH(QStringList, bands);
    QFETCH(QString, line);
    ValueFinderWindow* w = open();
    auto* kind = child<QComboBox>("kindBox");
    // Qt names a list by its picked colour: the boxes are found by the names they keep beside.
    const auto box = [this](int n) {
        QComboBox* found = nullptr;
        for (QComboBox* b : child<QGroupBox>("markingGroup")->findChildren<QComboBox*>())
            if (b->accessibleName() == u"Полоса %1"_s.arg(n))
                found = b;
        if (!found)
            qFatal("no band box %d", n);
        return found;
    };
    // A resistor's page has no band boxes; a coil's has five, reached by Tab after the letter.
    QVERIFY(!box(1)->isVisibleTo(w));
    kind->setCurrentIndex(kind->findData(static_cast<int>(markings::PartKind::Coil)));
    QVERIFY(box(1)->isVisibleTo(w));
    auto* letter = child<QComboBox>("letterBox");
    letter->setFocus();
    QTRY_VERIFY(letter->hasFocus());
    for (int n = 1; n <= 5; ++n) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), box(n));
    }
    auto* result = child<QLabel>("coilBandsResult");
    QCOMPARE(result->text(), u"Выберите цвета полос."_s);
    // Each colour picked in its box by name.
    for (int n = 1; n <= bands.size(); ++n) {
        const int index = box(n)->findText(bands[n - 1]);
        QVERIFY2(index > 0, qPrintable(bands[n - 1]));
        box(n)->setCurrentIndex(index);
    }
    QCOMPARE(result->text(), line);
    QCOMPARE(result->accessibleDescription(), line);
    // "нет полосы" in every box takes the bands off again.
    for (int n = 1; n <= bands.size(); ++n)
        box(n)->setCurrentIndex(0);
    QCOMPARE(result->text(), u"Выберите цвета полос."_s);
}

QTEST_MAIN(TestValueFinder)
#include "tst_valuefinder.moc"
