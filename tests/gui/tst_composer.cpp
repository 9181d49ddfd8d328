// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The pages "Составить" and "Делитель" of "Подбор номинала" over the main window, driven through
// the names screen readers read, with the real search behind them.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <cmath>
#include <memory>

#include <csignal>

#include <sys/resource.h>
#include <unistd.h>

#include "composepage.h"
#include "fonts.h"
#include "mainwindow.h"
#include "mainwindow_driver.h"
#include "ordinaryuser.h"
#include "smalldisk.h"
#include "textfile.h"
#include "valuefinderwindow.h"
#include "whenmodal.h"

using namespace Qt::StringLiterals;

namespace {

// Searches may take a while under the sanitizers on a busy machine.
constexpr int AnswerWaitMs = 60000;

void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void retype(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    typeText(field, text);
}

// What screen readers call the control; Qt names a list with a selection by the selected item, so
// a drop-down list by the name it is given.
QString accessibleName(QWidget* w)
{
    if (qobject_cast<QComboBox*>(w))
        return w->accessibleName();
    const QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}

QStringList rowTexts(const QTreeWidget* list)
{
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c)
            cells << list->topLevelItem(i)->text(c);
        rows << cells.join(u'\t');
    }
    return rows;
}

// Which of the colours (0xRRGGBB) are drawn exactly somewhere in the row, as the list shows it.
QList<QRgb> colorsDrawnIn(QTreeWidget* list, QTreeWidgetItem* row, const QList<QRgb>& colors)
{
    const QImage shot = list->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = shot.devicePixelRatio();
    const QRect rect = list->visualItemRect(row);
    QList<QRgb> found;
    for (const QRgb color : colors) {
        bool seen = false;
        for (int y = int(rect.top() * ratio); y < int(rect.bottom() * ratio) && !seen; ++y)
            for (int x = int(rect.left() * ratio); x < int(rect.right() * ratio) && !seen; ++x)
                seen = (shot.pixel(x, y) & 0xffffff) == color;
        if (seen)
            found << color;
    }
    return found;
}

// The headings of those of the columns whose texts the list cuts.
QStringList cutColumns(QTreeWidget* list, const QList<int>& columns)
{
    QStringList cut;
    for (const int c : columns)
        if (static_cast<const QAbstractItemView*>(list)->sizeHintForColumn(c) > list->columnWidth(c))
            cut << list->headerItem()->text(c);
    return cut;
}

} // namespace

class TestComposer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void everyNewControlIsNamed();
    void ctrlTabTurnsThePages();
    void tabGoesInReadingOrder_data();
    void tabGoesInReadingOrder();
    void arrowsChooseHowVoltagesAreGiven();
    void composesAndSendsAPart();
    void bestOfEachCountApart();
    void composesCapacitorsWithTheirMarkings();
    void badInputGivesItsLine_data();
    void badInputGivesItsLine();
    void ownListOpenedAndSaved();
    void ownListSavedOntoAFullDisk_data();
    void ownListSavedOntoAFullDisk();
    void ownListWriteFailingHalfWay();
    void dividerFromVoltages();
    void dividerDefaultsAndRatioHeadings();
    void closedWhileSearching();
    void escapeClosesFromEveryControl();
    void everyPageFitsAndShowsWholeTexts();

private:
    ValueFinderWindow* open();
    QTabWidget* pages() const { return partOf<QTabWidget>(finder(), "pages"); }
    // The page captioned `caption`, made current.
    QWidget* page(const QString& caption);
    // The one control of type T on the page that screen readers call `name`.
    template <typename T>
    T* named(QWidget* on, const QString& name)
    {
        QList<T*> found;
        for (T* w : on->findChildren<T*>())
            if (accessibleName(w) == name)
                found << w;
        if (found.size() != 1)
            qFatal("%d controls named %s", int(found.size()), qPrintable(name));
        return found.first();
    }
    ValueFinderWindow* finder() const { return form->findChild<ValueFinderWindow*>(); }
    // Sets "Из ряда" with the series and at most `parts` parts on "Составить".
    void chooseSeries(QWidget* on, const QString& series);

    std::unique_ptr<TestedMainWindow> form;
};

void TestComposer::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    setUpAsTheProgram();
    installFontSubstitutes();
}

void TestComposer::init() { QVERIFY(setUpMainWindow(form, Shown::Active)); }

void TestComposer::cleanup() { form.reset(); }

ValueFinderWindow* TestComposer::open()
{
    form->findChild<QAction*>(u"valueFinderAction"_s)->trigger();
    ValueFinderWindow* w = finder();
    if (w && !QTest::qWaitForWindowActive(w))
        return nullptr;
    return w;
}

QWidget* TestComposer::page(const QString& caption)
{
    for (int i = 0; i < pages()->count(); ++i) {
        if (pages()->tabText(i) == caption) {
            pages()->setCurrentIndex(i);
            return pages()->widget(i);
        }
    }
    qFatal("no page %s", qPrintable(caption));
}

void TestComposer::chooseSeries(QWidget* on, const QString& series)
{
    named<QRadioButton>(on, u"Из ряда"_s)->setChecked(true);
    auto* box = named<QComboBox>(on, u"Ряд"_s);
    box->setCurrentIndex(box->findText(series));
    QCOMPARE(box->currentText(), series);
}

void TestComposer::everyNewControlIsNamed()
{
    QVERIFY(open());
    QStringList tabs;
    for (int i = 0; i < pages()->count(); ++i)
        tabs << pages()->tabText(i);
    QCOMPARE(tabs, (QStringList {u"Номинал"_s, u"Составить"_s, u"Делитель"_s, u"Фото"_s}));
    // Every control a user reaches on the new pages has a name, and no two on a page share one
    // but the two arms of the set box's radio buttons, which are apart.
    for (const QString& caption : {u"Составить"_s, u"Делитель"_s}) {
        QStringList names;
        for (QWidget* w : page(caption)->findChildren<QWidget*>()) {
            const bool reached = w->focusPolicy() & Qt::TabFocus;
            if (!reached || qobject_cast<QLabel*>(w) || w->window() != finder())
                continue; // labels are named by their captions; a drop-down's list is a window of its own
            if (w->parentWidget() && (qobject_cast<QAbstractSpinBox*>(w->parentWidget())))
                continue; // the spin box's own line edit
            if (qobject_cast<QAbstractItemView*>(w->parentWidget()) || w->objectName().startsWith(u"qt_"_s))
                continue; // a list's viewport and scroll bars
            const QString name = accessibleName(w);
            QVERIFY2(!name.isEmpty(),
                qPrintable(
                    caption + u": "_s + QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName()));
            names << name;
        }
        names.sort();
        QVERIFY2(names.removeDuplicates() == 0, qPrintable(names.join(u", "_s)));
        for (const QString& name : {u"Итог поиска"_s, u"Ход поиска"_s})
            QVERIFY(!accessibleName(named<QWidget>(pages()->currentWidget(), name)).isEmpty());
    }
}

void TestComposer::ctrlTabTurnsThePages()
{
    ValueFinderWindow* w = open();
    QVERIFY(w);
    const QSize size = w->size();
    auto* value = partOf<QLineEdit>(w, "valueEdit");
    QTRY_COMPARE(QApplication::focusWidget(), value); // the first page's field has the keyboard
    QTest::keyClick(value, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(pages()->tabText(pages()->currentIndex()), u"Составить"_s);
    // The keyboard goes with the page: typing goes on there.
    auto* target = named<QLineEdit>(pages()->currentWidget(), u"Номинал"_s);
    QCOMPARE(QApplication::focusWidget(), target);
    QCOMPARE(w->size(), size);

    // From a text box of several lines, which takes a plain Tab as a key of its own.
    named<QRadioButton>(pages()->currentWidget(), u"Свои детали"_s)->setChecked(true);
    auto* list = named<QPlainTextEdit>(pages()->currentWidget(), u"Список своих деталей"_s);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(pages()->tabText(pages()->currentIndex()), u"Делитель"_s);
    QCOMPARE(list->toPlainText(), QString());
    QCOMPARE(w->size(), size);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(pages()->tabText(pages()->currentIndex()), u"Фото"_s);
    QCOMPARE(w->size(), size);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(pages()->currentIndex(), 0); // round to the first
    QTest::keyClick(value, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(pages()->tabText(pages()->currentIndex()), u"Фото"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(pages()->tabText(pages()->currentIndex()), u"Делитель"_s);
    QCOMPARE(w->size(), size);
}

void TestComposer::tabGoesInReadingOrder_data()
{
    QTest::addColumn<int>("turns");         // Ctrl+Tab presses from the first page
    QTest::addColumn<QStringList>("order"); // the controls Tab reaches, from the one Ctrl+Tab gives the keyboard
    // Before any search has answered: the series chosen, so the own list's controls are off, and
    // of each pair of radio buttons Tab stops at the chosen one only.
    QTest::newRow("Составить") << 1
                               << QStringList {u"Номинал"_s, u"Деталей, не больше"_s, u"Из ряда"_s, u"Ряд"_s,
                                      u"Ряд от"_s, u"Ряд до"_s, u"Допуск"_s, u"Ответы"_s, u"Лучшее по числу деталей"_s,
                                      u"Детали ответа"_s};
    QTest::newRow("Делитель") << 2
                              << QStringList {u"Uвх"_s, u"Uвых"_s, u"Заданы напряжения"_s, u"Что ещё задано"_s,
                                     u"Сопротивление или ток"_s, u"Деталей в плече, не больше"_s, u"Из ряда"_s,
                                     u"Ряд"_s, u"Ряд от"_s, u"Ряд до"_s, u"Допуск"_s, u"Делители"_s,
                                     u"Детали делителя"_s};
}

// A page reached by Ctrl+Tab takes what is typed in its first field, and Tab goes on from there
// as the page reads, left to right and down, to the page tabs.
void TestComposer::tabGoesInReadingOrder()
{
    QFETCH(int, turns);
    QFETCH(QStringList, order);
    ValueFinderWindow* w = open();
    QVERIFY(w);
    QTRY_COMPARE(QApplication::focusWidget(), partOf<QLineEdit>(w, "valueEdit"));
    for (int i = 0; i < turns; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(pages()->currentIndex(), turns);
    typeText(QApplication::focusWidget(), u"12"_s);
    QCOMPARE(named<QLineEdit>(pages()->currentWidget(), order.first())->text(), u"12"_s);

    QStringList reached {accessibleName(QApplication::focusWidget())};
    for (int i = 0; i < 2 * order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (qobject_cast<QTabBar*>(QApplication::focusWidget()))
            break;
        reached << accessibleName(QApplication::focusWidget());
    }
    QCOMPARE(reached, order);
}

// The arrow keys move between "Напряжения" and "Uвых/Uвх" and choose one of the two, as a pair of
// radio buttons does; the set box's "Из ряда" and "Свои детали" below them are a pair of their own.
void TestComposer::arrowsChooseHowVoltagesAreGiven()
{
    QVERIFY(open());
    QWidget* on = page(u"Делитель"_s);
    auto* volts = named<QRadioButton>(on, u"Заданы напряжения"_s);
    auto* ratio = named<QRadioButton>(on, u"Задано отношение"_s);
    auto* series = named<QRadioButton>(on, u"Из ряда"_s);
    auto* own = named<QRadioButton>(on, u"Свои детали"_s);
    const auto checked = [&] {
        return QList<bool> {volts->isChecked(), ratio->isChecked(), series->isChecked(), own->isChecked()};
    };
    volts->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), volts);
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right}) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QCOMPARE(QApplication::focusWidget(), ratio);
        QCOMPARE(checked(), (QList<bool> {false, true, true, false}));
    }
    QTest::keyClick(ratio, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), named<QLineEdit>(on, u"Отношение Uвых/Uвх"_s));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), ratio);
    QTest::keyClick(ratio, Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), volts);
    QCOMPARE(checked(), (QList<bool> {true, false, true, false}));
    QVERIFY(named<QLineEdit>(on, u"Uвх"_s)->isEnabled());
}

void TestComposer::composesAndSendsAPart()
{
    QVERIFY(open());
    QWidget* on = page(u"Составить"_s);
    chooseSeries(on, u"E12"_s);
    named<QSpinBox>(on, u"Деталей, не больше"_s)->setValue(2);
    auto* target = named<QLineEdit>(on, u"Номинал"_s);
    target->setFocus();
    typeText(target, u"5k"_s);
    auto* answers = named<QTreeWidget>(on, u"Ответы"_s);
    auto* line = named<QLabel>(on, u"Итог поиска"_s);
    // 5 кОм is exactly two 10 кОм in parallel; E12 has no 5 кОм of its own.
    QTRY_VERIFY_WITH_TIMEOUT(answers->topLevelItemCount() > 0, AnswerWaitMs);
    QCOMPARE(answers->topLevelItem(0)->text(0), u"10 кОм ∥ 10 кОм"_s);
    QCOMPARE(answers->topLevelItem(0)->text(2), u"0 %"_s);
    QVERIFY2(line->text().startsWith(u"Лучшее: 10 кОм ∥ 10 кОм"_s), qPrintable(line->text()));
    // The set's tables are built: the next search says it searches, not what the last one found.
    QTest::keyClick(target, Qt::Key_Return);
    QCOMPARE(line->text(), u"Ищу…"_s);
    QTRY_VERIFY_WITH_TIMEOUT(line->text().startsWith(u"Лучшее"_s), AnswerWaitMs);
    // Two parts at most: no answer joins three.
    for (const QString& row : rowTexts(answers))
        QVERIFY2(row.section(u'\t', 0, 0).count(u"Ом"_s) <= 2, qPrintable(row));

    // The chosen answer's parts: one value twice, at the series' 10 %, its colours and codes.
    auto* parts = named<QTreeWidget>(on, u"Детали ответа"_s);
    QCOMPARE(
        rowTexts(parts), QStringList {u"2 × 10 кОм 10 %\tКоричневый, Чёрный, Оранжевый, Серебристый\t103, 1002"_s});
    // Its strip, on the chosen row as drawn, in the colours of the main window's bands.
    QCOMPARE(parts->currentItem(), parts->topLevelItem(0));
    QVERIFY(parts->topLevelItem(0)->isSelected());
    QCOMPARE(colorsDrawnIn(parts, parts->topLevelItem(0), {0x72411f, 0x000000, 0xc9550a, 0x909090}),
        (QList<QRgb> {0x72411f, 0x000000, 0xc9550a, 0x909090}));

    QSignalSpy asked(finder(), &ValueFinderWindow::readingAsked);
    QTest::mouseClick(named<QPushButton>(on, u"Показать в главном окне"_s), Qt::LeftButton);
    QCOMPARE(asked.size(), 1);
    QStringList colours;
    for (int b = 0; b < 4; ++b)
        colours << form->bandBoxes()[b]->currentText();
    QCOMPARE(colours.join(u", "_s), u"Коричневый, Чёрный, Оранжевый, Серебристый"_s);
    QCOMPARE(form->resultMemo->toPlainText(), u"10 кОм 10% "_s);

    // Another row: its parts; the main window gets the chosen one.
    int row = -1;
    for (int i = 0; i < answers->topLevelItemCount() && row < 0; ++i)
        if (answers->topLevelItem(i)->text(0).contains(u" + "_s))
            row = i;
    QVERIFY(row > 0);
    answers->setCurrentItem(answers->topLevelItem(row));
    QCOMPARE(parts->topLevelItemCount(), answers->topLevelItem(row)->text(0).count(u"Ом"_s));
    parts->setCurrentItem(parts->topLevelItem(1));
    QTest::mouseClick(named<QPushButton>(on, u"Показать в главном окне"_s), Qt::LeftButton);
    QCOMPARE(asked.size(), 2);
    QVERIFY2(form->resultMemo->toPlainText().startsWith(parts->topLevelItem(1)->text(0).section(u' ', 0, 1)),
        qPrintable(form->resultMemo->toPlainText() + u" / "_s + parts->topLevelItem(1)->text(0)));

    // Values, deviations and limits show whole; so does a part at the finest tolerance.
    QCOMPARE(cutColumns(answers, {1, 2, 3}), QStringList());
    auto* tolerance = named<QComboBox>(on, u"Допуск"_s);
    tolerance->setCurrentIndex(tolerance->findText(u"0,25 %"_s));
    QTRY_VERIFY_WITH_TIMEOUT(
        parts->topLevelItemCount() > 0 && parts->topLevelItem(0)->text(0).endsWith(u"0,25 %"_s), AnswerWaitMs);
    QCOMPARE(parts->topLevelItem(0)->text(0), u"2 × 10 кОм 0,25 %"_s);
    QCOMPARE(cutColumns(answers, {1, 2, 3}), QStringList());
    QCOMPARE(cutColumns(parts, {0, 2}), QStringList());

    // Ctrl+C copies the chosen rows, one a line, columns apart by tabs.
    answers->setFocus();
    answers->clearSelection();
    answers->topLevelItem(0)->setSelected(true);
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(answers, Qt::Key_C, Qt::ControlModifier);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), rowTexts(answers).first() + u'\n');
}

// 61 Ом from E12 with four parts: the best ten are the best ten alone, best first; the best of
// each count stand apart under a caption that names the counts, and choosing one shows its parts.
void TestComposer::bestOfEachCountApart()
{
    QVERIFY(open());
    QWidget* on = page(u"Составить"_s);
    chooseSeries(on, u"E12"_s);
    named<QSpinBox>(on, u"Деталей, не больше"_s)->setValue(4);
    typeText(named<QLineEdit>(on, u"Номинал"_s), u"61"_s);
    auto* answers = named<QTreeWidget>(on, u"Ответы"_s);
    auto* perCount = named<QTreeWidget>(on, u"Лучшее по числу деталей"_s);
    QTRY_VERIFY_WITH_TIMEOUT(perCount->topLevelItemCount() > 0, AnswerWaitMs);
    const auto deviation = [](QTreeWidgetItem* row) {
        return std::abs(QLocale(QLocale::Russian).toDouble(row->text(2).remove(u" %"_s).replace(u'−', u'-')));
    };
    QVERIFY(answers->topLevelItemCount() <= 10);
    for (int i = 1; i < answers->topLevelItemCount(); ++i)
        QVERIFY2(deviation(answers->topLevelItem(i - 1)) <= deviation(answers->topLevelItem(i)),
            qPrintable(rowTexts(answers).join(u'\n')));
    QCOMPARE(perCount->topLevelItemCount(), 4);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(perCount->topLevelItem(i)->text(0).count(u"Ом"_s), i + 1);
    auto* caption = partOf<QLabel>(on, "perCountCaption");
    QCOMPARE(caption->text(), u"Лучшее из 1, 2, 3 и 4 деталей"_s);
    QCOMPARE(caption->buddy(), perCount);
    QCOMPARE(perCount->accessibleDescription(), caption->text());

    // One answer chosen in the two lists together; the parts are the chosen one's.
    auto* parts = named<QTreeWidget>(on, u"Детали ответа"_s);
    perCount->setCurrentItem(perCount->topLevelItem(0));
    QCOMPARE(answers->currentItem(), nullptr);
    QCOMPARE(parts->topLevelItemCount(), 1);
    QCOMPARE(parts->topLevelItem(0)->text(0).section(u' ', 0, 1), perCount->topLevelItem(0)->text(0));
    answers->setCurrentItem(answers->topLevelItem(0));
    QCOMPARE(perCount->currentItem(), nullptr);
    QVERIFY(parts->topLevelItemCount() >= 1);

    // Fewer parts allowed: the caption follows.
    named<QSpinBox>(on, u"Деталей, не больше"_s)->setValue(1);
    QCOMPARE(caption->text(), u"Лучшее из 1 детали"_s);
    QTRY_COMPARE_WITH_TIMEOUT(perCount->topLevelItemCount(), 1, AnswerWaitMs);
}

// Capacitors: the set box offers their series over their range, the answers join them as
// capacitors join (in series two 10 нФ make 5 нФ), their parts show the codes printed on them and
// none goes to the main window; back to resistors, the page is as it was left.
void TestComposer::composesCapacitorsWithTheirMarkings()
{
    QVERIFY(open());
    // The kind is chosen above the pages before "Составить" is first shown: the page starts with it.
    auto* kind = named<QComboBox>(finder(), u"Деталь"_s);
    kind->setCurrentIndex(kind->findText(u"конденсатор"_s));
    QWidget* on = page(u"Составить"_s);
    auto* target = named<QLineEdit>(on, u"Номинал"_s);
    auto* series = named<QComboBox>(on, u"Ряд"_s);
    QCOMPARE(series->count(), 4);
    QCOMPARE(named<QLineEdit>(on, u"Ряд от"_s)->text(), u"10 пФ"_s);
    QCOMPARE(named<QLineEdit>(on, u"Ряд до"_s)->text(), u"1000 мкФ"_s);
    // A resistor's value typed, then the kind changed again: the page follows, each kind keeping its own.
    kind->setCurrentIndex(kind->findText(u"резистор"_s));
    QCOMPARE(named<QLineEdit>(on, u"Ряд от"_s)->text(), u"1 Ом"_s);
    target->setFocus();
    typeText(target, u"4k7"_s);
    kind->setCurrentIndex(kind->findText(u"конденсатор"_s));
    QCOMPARE(target->text(), QString());
    QCOMPARE(named<QLineEdit>(on, u"Ряд от"_s)->text(), u"10 пФ"_s);
    chooseSeries(on, u"E12"_s);
    named<QSpinBox>(on, u"Деталей, не больше"_s)->setValue(2);
    auto* line = named<QLabel>(on, u"Итог поиска"_s);
    typeText(target, u"100"_s);
    QTRY_VERIFY_WITH_TIMEOUT(line->text().startsWith(u"Нужна единица"_s), AnswerWaitMs);
    retype(target, u"5n"_s);
    auto* answers = named<QTreeWidget>(on, u"Ответы"_s);
    QTRY_VERIFY_WITH_TIMEOUT(line->text().startsWith(u"Лучшее"_s), AnswerWaitMs);
    QCOMPARE(rowTexts(answers).first(), u"10 нФ + 10 нФ	5 нФ	0 %	4,5 … 5,5 нФ"_s);
    auto* parts = named<QTreeWidget>(on, u"Детали ответа"_s);
    QCOMPARE(rowTexts(parts), QStringList {u"2 × 10 нФ 10 %		103 / 10n"_s});
    QVERIFY(parts->isColumnHidden(1));
    QCOMPARE(parts->headerItem()->text(2), u"Маркировка"_s);
    // Copied as shown: the hidden colours column leaves no empty field.
    parts->setFocus();
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(parts, Qt::Key_C, Qt::ControlModifier);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), u"2 × 10 нФ 10 %\t103 / 10n\n"_s);
    QVERIFY(!named<QPushButton>(on, u"Показать в главном окне"_s)->isEnabled());
    // A parallel answer reads with ∥.
    int parallel = -1;
    for (int i = 0; i < answers->topLevelItemCount() && parallel < 0; ++i)
        if (answers->topLevelItem(i)->text(0).contains(u" ∥ "_s))
            parallel = i;
    QVERIFY2(parallel > 0, qPrintable(rowTexts(answers).join(u'\n')));

    kind->setCurrentIndex(kind->findText(u"резистор"_s));
    QCOMPARE(target->text(), u"4k7"_s);
    QCOMPARE(series->count(), 7);
    QCOMPARE(series->currentText(), u"E24"_s); // the resistors' own, not the capacitors' E12
    QCOMPARE(named<QLineEdit>(on, u"Ряд от"_s)->text(), u"1 Ом"_s);
    QTRY_VERIFY_WITH_TIMEOUT(
        answers->topLevelItemCount() > 0 && line->text().startsWith(u"Лучшее: 4,7 кОм"_s), AnswerWaitMs);
    QVERIFY(!parts->isColumnHidden(1));
    QCOMPARE(parts->headerItem()->text(2), u"Код SMD"_s);
    QVERIFY(named<QPushButton>(on, u"Показать в главном окне"_s)->isEnabled());
}

void TestComposer::badInputGivesItsLine_data()
{
    QTest::addColumn<QString>("fieldName"); // the accessible name of the field retyped
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("line"); // how the result line starts
    QTest::newRow("target not a value") << u"Номинал"_s << u"abc"_s << u"Это не номинал"_s;
    QTest::newRow("target empty") << u"Номинал"_s << QString() << u"Введите номинал"_s;
    QTest::newRow("bound not a value") << u"Ряд от"_s << u"x"_s << u"Граница ряда «от» — не номинал"_s;
    QTest::newRow("target zero") << u"Номинал"_s << u"0"_s << u"Нужно значение больше нуля."_s;
    QTest::newRow("target negative") << u"Номинал"_s << u"-5"_s << u"Нужно значение больше нуля."_s;
    QTest::newRow("target below the set") << u"Номинал"_s << u"0,1"_s << u"Меньше"_s; // the search's own line
    QTest::newRow("bounds crossed") << u"Ряд от"_s << u"20M"_s << QString();
}

void TestComposer::badInputGivesItsLine()
{
    QFETCH(QString, fieldName);
    QFETCH(QString, typed);
    QFETCH(QString, line);
    QVERIFY(open());
    QWidget* on = page(u"Составить"_s);
    chooseSeries(on, u"E12"_s);
    auto* answers = named<QTreeWidget>(on, u"Ответы"_s);
    auto* result = named<QLabel>(on, u"Итог поиска"_s);
    typeText(named<QLineEdit>(on, u"Номинал"_s), u"4k7"_s);
    auto* perCount = named<QTreeWidget>(on, u"Лучшее по числу деталей"_s);
    auto* parts = named<QTreeWidget>(on, u"Детали ответа"_s);
    auto* show = named<QPushButton>(on, u"Показать в главном окне"_s);
    QTRY_VERIFY_WITH_TIMEOUT(result->text().startsWith(u"Лучшее"_s), AnswerWaitMs);
    QVERIFY(perCount->topLevelItemCount() > 0 && parts->topLevelItemCount() > 0 && show->isEnabled());

    const QString answered = result->text();
    retype(named<QLineEdit>(on, fieldName), typed);
    QTRY_VERIFY_WITH_TIMEOUT(
        result->text() != answered && !result->text().startsWith(u"Ищу"_s) && !result->text().startsWith(u"Готовлю"_s),
        AnswerWaitMs);
    QVERIFY2(!result->text().isEmpty() && !result->text().contains(u'\n'), qPrintable(result->text()));
    if (!line.isEmpty())
        QVERIFY2(result->text().startsWith(line), qPrintable(result->text()));
    QCOMPARE(result->accessibleDescription(), result->text());
    // No answer is left that could be taken for the answer to what is asked now.
    QCOMPARE(rowTexts(answers), QStringList());
    QCOMPARE(rowTexts(perCount), QStringList());
    QCOMPARE(rowTexts(parts), QStringList());
    QVERIFY(!show->isEnabled());
}

void TestComposer::ownListOpenedAndSaved()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString listPath = folder.filePath(u"детали.txt"_s);
    {
        QFile file(listPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(u"100\n4k7; 2,2 кОм\nпять\n"_s.toUtf8());
    }
    QVERIFY(open());
    QWidget* on = page(u"Составить"_s);
    named<QRadioButton>(on, u"Свои детали"_s)->setChecked(true);
    // Each dialog starts where the last list was opened or saved, the first in the documents
    // folder or home, whatever the current folder is.
    QStringList startedIn;
    const auto chooseFile = [&startedIn](const QString& path) {
        whenModal<QFileDialog>([path, &startedIn](QFileDialog* dialog) {
            startedIn << dialog->directory().absolutePath();
            dialog->findChild<QLineEdit*>(u"fileNameEdit"_s)->setText(path);
            static_cast<QDialog*>(dialog)->accept();
        });
    };
    const QString current = QDir::currentPath();
    const auto restore = qScopeGuard([&current] { QDir::setCurrent(current); });
    QVERIFY(QDir::setCurrent(QDir::rootPath()));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString firstFolder = QFileInfo(documents).isDir() ? documents : QDir::homePath();
    chooseFile(listPath);
    QTest::mouseClick(named<QPushButton>(on, u"Открыть список"_s), Qt::LeftButton);
    auto* list = named<QPlainTextEdit>(on, u"Список своих деталей"_s);
    QCOMPARE(list->toPlainText(), u"100\n4k7; 2,2 кОм\nпять\n"_s);

    // 6,9 кОм is 4,7 кОм and 2,2 кОм in series; the entry that is no value is named.
    typeText(named<QLineEdit>(on, u"Номинал"_s), u"6k9"_s);
    auto* answers = named<QTreeWidget>(on, u"Ответы"_s);
    auto* result = named<QLabel>(on, u"Итог поиска"_s);
    QTRY_VERIFY_WITH_TIMEOUT(result->text().startsWith(u"Лучшее"_s), AnswerWaitMs);
    QCOMPARE(answers->topLevelItem(0)->text(1), u"6,9 кОм"_s);
    QCOMPARE(answers->topLevelItem(0)->text(2), u"0 %"_s);
    QVERIFY2(result->text().contains(u"пять"_s), qPrintable(result->text()));

    // Saved as the values it holds, one a line.
    const QString savedPath = folder.filePath(u"сохранённый.txt"_s);
    chooseFile(savedPath);
    QTest::mouseClick(named<QPushButton>(on, u"Сохранить список"_s), Qt::LeftButton);
    QFile saved(savedPath);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(saved.readAll()), u"100 Ом\n2,2 кОм\n4,7 кОм\n"_s);
    QVERIFY2(result->text().startsWith(u"Список сохранён"_s), qPrintable(result->text()));

    // Where it cannot be written: a plain line, and nothing is left there.
    const QString nowhere = folder.filePath(u"нет такой папки/список.txt"_s);
    chooseFile(nowhere);
    QTest::mouseClick(named<QPushButton>(on, u"Сохранить список"_s), Qt::LeftButton);
    QVERIFY2(result->text().startsWith(u"Не удалось сохранить «список.txt»"_s), qPrintable(result->text()));
    QVERIFY(!QFile::exists(nowhere));
    chooseFile(folder.filePath(u"ещё.txt"_s));
    QTest::mouseClick(named<QPushButton>(on, u"Сохранить список"_s), Qt::LeftButton);
    QCOMPARE(startedIn,
        (QStringList {QFileInfo(firstFolder).absoluteFilePath(), folder.path(), folder.path(), folder.path()}));
}

void TestComposer::ownListSavedOntoAFullDisk_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::newRow("new file") << u"new"_s;
    QTest::newRow("file in a writable folder") << u"replaced"_s;
    QTest::newRow("writable file in a read-only folder, rewritten in place") << u"in place"_s;
}

// A tmpfs of 64 KiB filled up but for an old list, on which the new list is saved: the result
// line says why in Russian, and the old list is left as it was (nothing where there was none).
// Mounting needs root; elsewhere the test is skipped.
void TestComposer::ownListSavedOntoAFullDisk()
{
    QFETCH(QString, fixture);
    SmallDisk small;
    if (!small.mounted())
        QSKIP(qPrintable(small.why()));
    const QString disk = small.path();

    const QString path = disk + u"/список.txt"_s;
    const QByteArray old = u"100 Ом\n"_s.toUtf8();
    if (fixture != u"new"_s) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(old), old.size());
        file.close();
        QVERIFY(QFile::setPermissions(path, QFile::Permissions(0x6666)));
    }
    {
        QFile filler(disk + u"/filler"_s);
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) { }
    }
    QCOMPARE(QStorageInfo(disk).bytesAvailable(), 0);

    const QString full = u"Не удалось сохранить «список.txt»: На устройстве не осталось свободного места."_s;
    if (fixture == u"in place"_s) {
        // Root writes in any folder; the rewrite in place is what an ordinary user meets.
        QVERIFY(QFile::setPermissions(disk, QFile::Permissions(0x5555)));
        // A list longer than the old one's block: begun, the rewrite would cut the old list and
        // fail half way.
        QByteArray longer;
        while (longer.size() < 6000)
            longer += u"4,7 кОм\n"_s.toUtf8();
        const bool refused = asOrdinaryUser([&] { return writeTextFile(path, longer) == full; });
        QVERIFY(QFile::setPermissions(disk, QFile::Permissions(0x7777)));
        QVERIFY2(refused, "the rewrite in place refused with the Russian line");
    } else {
        QVERIFY(open());
        QWidget* on = page(u"Составить"_s);
        named<QRadioButton>(on, u"Свои детали"_s)->setChecked(true);
        named<QPlainTextEdit>(on, u"Список своих деталей"_s)->setPlainText(u"100, 220, 470"_s);
        bool askedToReplace = false;
        whenModal<QFileDialog>([path, &askedToReplace](QFileDialog* dialog) {
            dialog->findChild<QLineEdit*>(u"fileNameEdit"_s)->setText(path);
            // The dialog asks before it names a list that is there already.
            whenModal<QMessageBox>([&askedToReplace](QMessageBox* question) {
                askedToReplace = true;
                question->button(QMessageBox::Yes)->click();
            });
            static_cast<QDialog*>(dialog)->accept();
        });
        QTest::mouseClick(named<QPushButton>(on, u"Сохранить список"_s), Qt::LeftButton);
        QCOMPARE(askedToReplace, fixture == u"replaced"_s);
        QCOMPARE(named<QLabel>(on, u"Итог поиска"_s)->text(), full);
    }

    QStringList left = QDir(disk).entryList(QDir::Files | QDir::Hidden);
    QVERIFY(left.removeOne(u"filler"_s));
    if (fixture == u"new"_s) {
        QCOMPARE(left, QStringList());
    } else {
        QCOMPARE(left, QStringList {u"список.txt"_s});
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), old);
    }
}

// A write that fails after some of the list went out, as a file size limit (ulimit -f) makes it
// fail, however much room the disk has: the old list stays, and the line says why.
void TestComposer::ownListWriteFailingHalfWay()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"список.txt"_s);
    const QByteArray old = u"100 Ом\n"_s.toUtf8();
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(old), old.size());
    }
    QVERIFY(open());
    QWidget* on = page(u"Составить"_s);
    named<QRadioButton>(on, u"Свои детали"_s)->setChecked(true);
    QStringList values; // about 8 kB written
    for (int ohms = 1001; ohms < 1700; ++ohms)
        values << QString::number(ohms);
    named<QPlainTextEdit>(on, u"Список своих деталей"_s)->setPlainText(values.join(u", "_s));
    whenModal<QFileDialog>([path](QFileDialog* dialog) {
        dialog->findChild<QLineEdit*>(u"fileNameEdit"_s)->setText(path);
        whenModal<QMessageBox>([](QMessageBox* question) { question->button(QMessageBox::Yes)->click(); });
        static_cast<QDialog*>(dialog)->accept();
    });

    rlimit before {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit limited = before;
    limited.rlim_cur = 4096;
    const auto ignored = signal(SIGXFSZ, SIG_IGN); // the limit's signal would end the test
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    QTest::mouseClick(named<QPushButton>(on, u"Сохранить список"_s), Qt::LeftButton);
    setrlimit(RLIMIT_FSIZE, &before);
    signal(SIGXFSZ, ignored);

    QCOMPARE(named<QLabel>(on, u"Итог поиска"_s)->text(), u"Не удалось сохранить «список.txt»: Файл слишком велик."_s);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList {u"список.txt"_s});
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), old);
}

void TestComposer::dividerFromVoltages()
{
    QVERIFY(open());
    QWidget* on = page(u"Делитель"_s);
    chooseSeries(on, u"E12"_s);
    auto* answers = named<QTreeWidget>(on, u"Делители"_s);
    auto* result = named<QLabel>(on, u"Итог поиска"_s);
    typeText(named<QLineEdit>(on, u"Uвх"_s), u"12"_s);
    typeText(named<QLineEdit>(on, u"Uвых"_s), u"6 В"_s);
    QTRY_VERIFY_WITH_TIMEOUT(answers->topLevelItemCount() > 0, AnswerWaitMs);
    const QStringList best = rowTexts(answers).first().split(u'\t');
    // Halving: two equal arms, exact.
    QCOMPARE(best.at(0), best.at(1));
    QCOMPARE(best.at(2), u"6 В"_s);
    QCOMPARE(best.at(3), u"0 %"_s);
    QVERIFY(result->text().startsWith(u"Лучший"_s));
    // The voltages, deviations, limits and currents show whole, and arms of one part; the powers,
    // which may be cut, whole in their tool tips.
    QCOMPARE(cutColumns(answers, {0, 1, 2, 3, 4, 5}), QStringList());
    QCOMPARE(answers->topLevelItem(0)->toolTip(6).count(u"Вт"_s), 2);

    // While a search runs the line says so, not what the last one found.
    auto* uOut = named<QLineEdit>(on, u"Uвых"_s);
    retype(uOut, u"5"_s);
    QTest::keyClick(uOut, Qt::Key_Return);
    QCOMPARE(result->text(), u"Ищу…"_s);
    QTRY_VERIFY_WITH_TIMEOUT(result->text().startsWith(u"Лучший"_s), AnswerWaitMs);

    // Uвых above Uвх: the search's own line, and no divider is left listed.
    auto* parts = named<QTreeWidget>(on, u"Детали делителя"_s);
    QVERIFY(parts->topLevelItemCount() > 0);
    retype(uOut, u"15"_s);
    QTRY_VERIFY_WITH_TIMEOUT(
        !result->text().startsWith(u"Лучший"_s) && !result->text().startsWith(u"Ищу"_s), AnswerWaitMs);
    QVERIFY2(!result->text().contains(u'\n'), qPrintable(result->text()));
    QCOMPARE(rowTexts(answers), QStringList());
    QCOMPARE(rowTexts(parts), QStringList());
    QVERIFY(!named<QPushButton>(on, u"Показать в главном окне"_s)->isEnabled());
    retype(uOut, u"пять"_s);
    QTRY_VERIFY(result->text().startsWith(u"Uвых — не число"_s));
}

// "Делитель" asks for a total of 10 кОм from arms of 100 Ом-1 МОм unless told otherwise; each
// limit keeps what was typed for it; given as a ratio, current and power say for which Uвх. The
// set's tolerance says what it stands for, own parts' too.
void TestComposer::dividerDefaultsAndRatioHeadings()
{
    QVERIFY(open());
    QWidget* compose = page(u"Составить"_s);
    QCOMPARE(named<QLineEdit>(compose, u"Ряд от"_s)->text(), u"1 Ом"_s);
    QWidget* on = page(u"Делитель"_s);
    QCOMPARE(named<QLineEdit>(on, u"Ряд от"_s)->text(), u"100 Ом"_s);
    QCOMPARE(named<QLineEdit>(on, u"Ряд до"_s)->text(), u"1 МОм"_s);
    auto* limit = named<QComboBox>(on, u"Что ещё задано"_s);
    auto* limitEdit = named<QLineEdit>(on, u"Сопротивление или ток"_s);
    QCOMPARE(limit->count(), 2);
    QCOMPARE(limit->currentText(), u"Сопротивление"_s);
    QCOMPARE(limitEdit->text(), u"10 кОм"_s);
    QVERIFY(limitEdit->isEnabled());
    limit->setCurrentIndex(limit->findText(u"Ток при Uвх"_s));
    QCOMPARE(limitEdit->text(), QString());
    QCOMPARE(limitEdit->placeholderText(), u"1 мА"_s);
    retype(limitEdit, u"2 мА"_s);
    limit->setCurrentIndex(0);
    QCOMPARE(limitEdit->text(), u"10 кОм"_s);
    limit->setCurrentIndex(1);
    QCOMPARE(limitEdit->text(), u"2 мА"_s);

    auto* answers = named<QTreeWidget>(on, u"Делители"_s);
    const auto headings = [answers] {
        return QStringList {answers->headerItem()->text(5), answers->headerItem()->text(6)};
    };
    QCOMPARE(headings(), (QStringList {u"Ток"_s, u"Мощность"_s}));
    named<QRadioButton>(on, u"Задано отношение"_s)->setChecked(true);
    QCOMPARE(headings(), (QStringList {u"Ток при Uвх = 1 В"_s, u"Мощность при Uвх = 1 В"_s}));

    auto* tolerance = named<QComboBox>(on, u"Допуск"_s);
    chooseSeries(on, u"E12"_s);
    QCOMPARE(tolerance->itemText(0), u"свой у ряда, 10 %"_s);
    named<QRadioButton>(on, u"Свои детали"_s)->setChecked(true);
    QCOMPARE(tolerance->itemText(0), u"не указан, считать 5 %"_s);
}

// The window goes while a long search runs: the search stops and nothing it touches is gone
// before it ends (the sanitizer build checks this).
void TestComposer::closedWhileSearching()
{
    QVERIFY(open());
    QWidget* on = page(u"Составить"_s);
    chooseSeries(on, u"E192"_s);
    retype(named<QLineEdit>(on, u"Ряд от"_s), u"0,01"_s);
    retype(named<QLineEdit>(on, u"Ряд до"_s), u"1G"_s);
    named<QSpinBox>(on, u"Деталей, не больше"_s)->setValue(4);
    auto* target = named<QLineEdit>(on, u"Номинал"_s);
    typeText(target, u"3k"_s);
    QTest::keyClick(target, Qt::Key_Return); // at once
    retype(target, u"3k1"_s);
    QTest::keyClick(target, Qt::Key_Return); // the first is stopped, not waited for
    QVERIFY(named<QLabel>(on, u"Итог поиска"_s)->text().startsWith(u"Готовлю"_s));
    form.reset();
}

// Escape closes the window, as a tool window's Escape does, wherever the keyboard is.
void TestComposer::escapeClosesFromEveryControl()
{
    ValueFinderWindow* w = open();
    QVERIFY(w);
    QStringList kept;
    for (int p = 0; p < pages()->count(); ++p) {
        pages()->setCurrentIndex(p);
        for (QWidget* control : pages()->currentWidget()->findChildren<QWidget*>()) {
            if (!(control->focusPolicy() & Qt::TabFocus) || !control->isVisible() || !control->isEnabled()
                || control->focusProxy())
                continue;
            if (!w->isVisible()) {
                QVERIFY(open());
                pages()->setCurrentIndex(p);
            }
            control->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), control);
            QTest::keyClick(control, Qt::Key_Escape);
            if (w->isVisible())
                kept << pages()->tabText(p) + u": "_s + accessibleName(control);
        }
    }
    if (!w->isVisible())
        QVERIFY(open());
    auto* tabs = pages()->findChild<QTabBar*>();
    tabs->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), tabs);
    QTest::keyClick(tabs, Qt::Key_Escape);
    if (w->isVisible())
        kept << u"the page tabs"_s;
    QVERIFY2(kept.isEmpty(), qPrintable(kept.join(u", "_s)));
}

// On the screen the run gives (1920 × 1080 at 200 %, 1366 × 768 at 125 %): the window is within
// its free area; on each page with answers no column cuts its texts, the result line shows its
// whole text, the formulas' "∥" is in the lists' own font, and Tab reaches the button under the
// parts, scrolled into view.
void TestComposer::everyPageFitsAndShowsWholeTexts()
{
    ValueFinderWindow* w = open();
    QVERIFY(w);
    const QRect work = w->screen()->availableGeometry();
    QVERIFY2(work.contains(w->frameGeometry()),
        qPrintable(u"%1×%2 on %3×%4"_s.arg(w->frameGeometry().width())
                       .arg(w->frameGeometry().height())
                       .arg(work.width())
                       .arg(work.height())));
    const QSize size = w->size();
    struct Case {
        QString page, answersName, partsName;
        QList<std::pair<QString, QString>> typed;
    };
    const QList<Case> cases {
        {u"Составить"_s, u"Ответы"_s, u"Детали ответа"_s, {{u"Номинал"_s, u"61"_s}}},
        {u"Делитель"_s, u"Делители"_s, u"Детали делителя"_s, {{u"Uвх"_s, u"12"_s}, {u"Uвых"_s, u"5"_s}}},
    };
    for (const Case& c : cases) {
        QWidget* on = page(c.page);
        chooseSeries(on, u"E24"_s);
        if (c.page == u"Составить"_s)
            named<QSpinBox>(on, u"Деталей, не больше"_s)->setValue(4);
        else
            named<QSpinBox>(on, u"Деталей в плече, не больше"_s)->setValue(2);
        for (const auto& [field, text] : c.typed)
            retype(named<QLineEdit>(on, field), text);
        auto* answers = named<QTreeWidget>(on, c.answersName);
        auto* result = named<QLabel>(on, u"Итог поиска"_s);
        QTRY_VERIFY_WITH_TIMEOUT(answers->topLevelItemCount() > 0 && !result->text().startsWith(u"Ищу"_s)
                && !result->text().startsWith(u"Готовлю"_s),
            AnswerWaitMs);
        QCOMPARE(w->size(), size);
        for (QTreeWidget* list : on->findChildren<QTreeWidget*>()) {
            QList<int> columns;
            for (int i = 0; i < list->columnCount(); ++i)
                columns << i;
            QVERIFY2(cutColumns(list, columns).isEmpty(),
                qPrintable(c.page + u": "_s + cutColumns(list, columns).join(u", "_s)));
        }
        QVERIFY2(QFontMetrics(answers->font()).inFont(QChar(0x2225)), qPrintable(answers->font().family()));
        QVERIFY(answers->visualItemRect(answers->topLevelItem(0)).height() >= QFontMetrics(answers->font()).height());
        QVERIFY2(result->heightForWidth(result->width()) <= result->height(), qPrintable(result->text()));

        auto* parts = named<QTreeWidget>(on, c.partsName);
        auto* show = named<QPushButton>(on, u"Показать в главном окне"_s);
        parts->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), parts);
        QTest::keyClick(parts, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), show);
        QWidget* viewport = show->parentWidget();
        while (viewport && !qobject_cast<QScrollArea*>(viewport->parentWidget()))
            viewport = viewport->parentWidget();
        QVERIFY(viewport);
        const QRect shown(show->mapTo(viewport, QPoint(0, 0)), show->size());
        QVERIFY2(viewport->rect().contains(shown), qPrintable(c.page));
    }
    // A long refusal shows whole too.
    QWidget* on = page(u"Делитель"_s);
    retype(named<QLineEdit>(on, u"Uвых"_s), u"пять"_s);
    auto* result = named<QLabel>(on, u"Итог поиска"_s);
    QTRY_VERIFY(result->text().startsWith(u"Uвых — не число"_s));
    QVERIFY2(result->heightForWidth(result->width()) <= result->height(), qPrintable(result->text()));
}

QTEST_MAIN(TestComposer)
#include "tst_composer.moc"
