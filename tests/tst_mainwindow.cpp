// The main window against a recording stand-in of the nominal library: what a pick sends
// across the call, what is shown, the band pictures on the resistor and the band-count modes.

#include <QAbstractItemView>
#include <QDir>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>
#include <span>

#include "Banner1.h"
#include "colors.h"
#include "colortexts.h"
#include "cp1251text.h"
#include "mainwindow_driver.h"
#include "notice.h"
#include "query.h"
#include "recording_nominal.h"
#include "shownlabel.h"
#include "varnel_unit.h"

using namespace Qt::StringLiterals;

namespace {

// The library call takes and returns Windows-1251 bytes, so expected texts and replies are
// converted before they meet the recorded ones.
std::string ansi(const QString& text) { return toCp1251(text).toStdString(); }

QStringList items(const QComboBox* box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

// A label without a picture returns a null pixmap, which is how an empty band is recognised
// throughout.
bool hasPicture(const QLabel* label) { return !label->pixmap().isNull(); }

} // namespace

// Picks are made in the real window, while the recorder stores each library call and supplies its
// answer. The tests check both ends, the arguments that went out and the window that results,
// without depending on the real calculation.
class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    // The panel as it is painted, resistor and bands together, in one fixed pixel format so that
    // two shots can be compared as a whole.
    QImage panel() const { return form->Panel3->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QRgb resistor(int x, int y) const { return form->ResistPicture.toImage().pixel(x, y); }
    // Slots count from 1 and the Pictures array from 0.
    QRgb strip(int slot, int x, int y) const { return form->Pictures[slot - 1].toImage().pixel(x, y); }

    // The mode comes first: boxes 5 and 6 are disabled until then, and a switch clears what was
    // picked before it.
    void pickSix()
    {
        form->rb3->click();
        pick(form->cb1, u"Оранжевый"_s);
        pick(form->cb2, u"Оранжевый"_s);
        pick(form->cb3, u"Жёлтый"_s);
        pick(form->cb4, u"Чёрный"_s);
        pick(form->cb5, u"Коричневый"_s);
        pick(form->cb6, u"Красный"_s);
    }

private slots:
    void init()
    {
        // The recorder and Nominal are globals that outlive the window, so what the last test left
        // in them has to go before a new window is built.
        recorder::reset();
        Nominal.clear();
        form = std::make_unique<TForm1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    void cleanup() { form.reset(); }

    void startState()
    {
        QVERIFY(form->rb1->isChecked());
        QVERIFY(!form->rb2->isChecked() && !form->rb3->isChecked());
        QCOMPARE(int(Bands4), 1);
        QCOMPARE(int(Bands5), 0);
        QCOMPARE(int(Bands6), 0);
        const auto boxes = form->colorBoxes();
        for (int k = 0; k < 6; ++k) {
            QCOMPARE(boxes[k]->isEnabled(), k < 4);
            QCOMPARE(boxes[k]->currentIndex(), -1);
            // Every box has its list from the start, the two disabled ones included.
            QCOMPARE(items(boxes[k]), colorTexts(boxColors(k + 1, BandMode::Four)));
            QVERIFY(!boxes[k]->isEditable());
        }
        QVERIFY(form->mm1->toPlainText().isEmpty());
        QCOMPARE(form->Label10->text(), u"249 ом 10% "_s);
        QCOMPARE(form->Image1->pixmap().size(), QSize(471, 103));
        for (const QLabel* line : bandLines(*form))
            QVERIFY(!hasPicture(line));
        // Bands 5 and 6 are shown at first although their boxes are disabled; having no picture,
        // they do not cover the resistor. They become hidden when four bands are chosen by a
        // switch.
        QVERIFY(form->clLine5->isVisible() && form->clLine6->isVisible());
        for (const BandName& name : form->Colors)
            QVERIFY(name.empty());
        QVERIFY(form->Timer1->isActive());
        QCOMPARE(form->Timer1->interval(), 200);
        QVERIFY(recorder::calls.empty());
        QCOMPARE(form->centralWidget()->size(), QSize(632, 368));
        QVERIFY(form->grabImage().isNull()); // made on the first copy of the picture
        // The notice starts whole. Read on a window of its own: the shown one may have turned it
        // already while waiting to be shown (on Wayland that wait outlasts a tick).
        QCOMPARE(TForm1().IRf1->text(), noticeText());
    }

    void theColorListDropsBelowItsBox_data()
    {
        QTest::addColumn<int>("mode"); // 1 to 3: the radio button
        QTest::addColumn<int>("box");  // 1 to 6
        QTest::addColumn<bool>("scrolls");

        QTest::newRow("band 3, four bands: 12 colours") << 1 << 3 << true;
        QTest::newRow("band 4, four bands: 8 colours") << 1 << 4 << false;
        QTest::newRow("band 6, six bands: 7 colours") << 3 << 6 << false;
    }

    // At most eight rows of 13 pixels are shown. Twelve colours give 8 * 13 = 104 pixels and a
    // scroll bar; seven give 7 * 13 = 91 and none.
    void theColorListDropsBelowItsBox()
    {
        QFETCH(int, mode);
        QFETCH(int, box);
        QFETCH(bool, scrolls);
        QRadioButton* const buttons[] = {form->rb1, form->rb2, form->rb3};
        buttons[mode - 1]->click();
        QComboBox* combo = form->colorBoxes()[box - 1];

        combo->showPopup();
        QAbstractItemView* list = combo->view();
        QTRY_VERIFY(list->isVisible());
        const QRect rows = QRect(list->viewport()->mapToGlobal(QPoint()), list->viewport()->size());
        const int visible = std::min(combo->count(), 8);
        // bottomLeft() is the last pixel row inside the box, so the list begins on that row and
        // leaves no gap.
        QCOMPARE(list->window()->frameGeometry().top(), combo->mapToGlobal(combo->rect().bottomLeft()).y());
        QCOMPARE(list->visualRect(list->model()->index(0, 0)).height(), 13);
        QCOMPARE(rows.height(), visible * 13);
        QCOMPARE(list->verticalScrollBar()->isVisible(), scrolls);
        combo->hidePopup();
    }

    // A right-to-left layout mirrors positions, which would take the bands off their places on the
    // drawn resistor.
    void picturesKeepTheirPlaceRightToLeft()
    {
        pick(form->cb1, u"Красный"_s);
        const QImage leftToRight = panel();
        form->setLayoutDirection(Qt::RightToLeft);
        QCOMPARE(panel(), leftToRight);
    }

    void pickInBand2WhileBand1IsEmpty()
    {
        recorder::reply = ansi(u"Выберите цвет полосы 1"_s);
        pick(form->cb2, u"Красный"_s);
        QCOMPARE(recorder::calls.size(), std::size_t(1));
        const RecordedCall& call = recorder::calls.front();
        // An unpicked box goes across as an empty string; the optional keeps that apart from an
        // argument that was not there at all.
        const std::array<std::optional<std::string>, 6> expected
            = {std::string(), ansi(u"Красный"_s), std::string(), std::string(), std::string(), std::string()};
        QVERIFY(call.bands == expected);
        QCOMPARE(int(call.bands4), 1);
        QCOMPARE(int(call.bands5), 0);
        QCOMPARE(int(call.bands6), 0);
        QCOMPARE(call.maxLength, 40);
        QVERIFY(!call.nullResult);
        QCOMPARE(form->mm1->toPlainText(), u"Выберите цвет полосы 1"_s);
        QCOMPARE(form->Label10->text(), u"Выберите цвет полосы 1"_s);
        QCOMPARE(form->Label10->width(), form->Label10->sizeHint().width()); // the label follows its caption
        // The left edge stays put, so a longer caption grows to the right.
        QCOMPARE(form->Label10->x(), 352);
    }

    void theLibrarysTextIsShownUnchanged_data()
    {
        QTest::addColumn<bool>("writes");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing written") << false << QString();
        QTest::newRow("any text") << true << u"Чёрт знает что ё"_s;
        // Longer than the 40 that the call passes as its maximum length, and still expected whole.
        QTest::newRow("44 characters") << true << QString(44, u'ж');
        QTest::newRow("a tag") << true << u"<b>1 кОм</b>"_s;
        QTest::newRow("an entity") << true << u"1 &lt; 2"_s;
    }

    void theLibrarysTextIsShownUnchanged()
    {
        QFETCH(bool, writes);
        QFETCH(QString, text);
        // Left-over text from an earlier call. If the library writes nothing, the window must show
        // an empty text and not this one.
        Nominal.assign("stale");
        if (writes)
            recorder::reply = ansi(text);
        pick(form->cb1, u"Коричневый"_s);
        QCOMPARE(form->mm1->toPlainText(), text);
        QCOMPARE(form->Label10->text(), text);
        QCOMPARE(shownText(*form->Label10), text); // shown as written, never as markup
    }

    // Setting an index from code makes no query; a key or mouse pick does.
    void onlyUserPicksQuery()
    {
        form->cb1->setCurrentIndex(2);
        form->cb4->setCurrentIndex(1);
        QVERIFY(recorder::calls.empty());

        // Every pick reads all six boxes again, the ones set from code included.
        pick(form->cb3, u"Красный"_s);
        QCOMPARE(recorder::calls.size(), std::size_t(1));
        const RecordedCall& call = recorder::calls.back();
        QCOMPARE(*call.bands[0], ansi(form->cb1->itemText(2)));
        QCOMPARE(*call.bands[2], ansi(u"Красный"_s));
        QCOMPARE(*call.bands[3], ansi(form->cb4->itemText(1)));
        QVERIFY(call.bands[4]->empty() && call.bands[5]->empty());
    }

    void sixBandsAllPicked()
    {
        pickSix();
        // Each pick makes its own call, so the last record is the one with all six bands filled.
        const RecordedCall& call = recorder::calls.back();
        QCOMPARE(int(call.bands4), 0);
        QCOMPARE(int(call.bands5), 0);
        QCOMPARE(int(call.bands6), 1);
        for (const auto& band : call.bands)
            QVERIFY(band && !band->empty());
        QCOMPARE(*call.bands[5], ansi(u"Красный"_s));
    }

    void appDirIsTheExecutablesFolder()
    {
        const QString before = QDir::currentPath();
        // The window is built while the current folder is another one, so a path taken from the
        // current folder would be noticed.
        QDir::setCurrent(QDir::rootPath());
        TForm1 other;
        // Put back before the checks, since a failing one leaves the function and the other tests
        // would run in the wrong folder.
        QDir::setCurrent(before);
        QCOMPARE(other.AppDir, QCoreApplication::applicationDirPath() + u'/');
        QVERIFY(QFileInfo(other.AppDir).isAbsolute());
    }

    void closingReleasesThePictures()
    {
        QVERIFY(form->close());
        QVERIFY(!form->isVisible());
        QVERIFY(!form->Timer1->isActive());
        for (const QPixmap& p : form->Pictures)
            QVERIFY(p.isNull());
        QVERIFY(form->ResistPicture.isNull());
        QVERIFY(form->grabImage().isNull());
        form->close(); // a second close has nothing left to release
    }

    // Pixels of the picture panel: a band control shows its strip at natural size from its
    // top-left corner, and the resistor wherever the strip does not reach.
    void bandPictures()
    {
        // The names are written straight into Colors and ShowLines is called by hand, so the
        // drawing is tested without boxes or a library call.
        form->Colors[0].assign(ansi(u"Коричневый"_s));
        ShowLines();
        QImage shot = panel();
        // Band 1 sits on the left end cap: panel (224, 26) is resistor (144, 19).
        QCOMPARE(shot.pixel(224 + 6, 26 + 20), strip(slot::Brown, 6, 20));
        QCOMPARE(shot.pixel(224 + 12, 26 + 61), strip(slot::Brown, 12, 61));
        // Bands 2 to 6 show the bare resistor.
        for (const QPoint& p :
            {QPoint(264 + 8, 34 + 20), QPoint(296, 34), QPoint(360 + 15, 34 + 45), QPoint(400 + 6, 26 + 30)})
            QCOMPARE(shot.pixel(p), resistor(p.x() - 80, p.y() - 7));

        // Red is 61 rows high: the end cap's row under it shows in band 1's last row.
        form->Colors[0].assign(ansi(u"Красный"_s));
        ShowLines();
        shot = panel();
        // Rows 0 to 60 come from the strip. Row 61 lies at panel (230, 87), and taking off the
        // resistor's offset of (80, 7) gives its pixel (150, 80).
        QCOMPARE(shot.pixel(224 + 6, 26 + 60), strip(slot::Red, 6, 60));
        QCOMPARE(shot.pixel(224 + 6, 26 + 61), resistor(150, 80));

        // Silver is 47 rows high: band 3 shows its top 46 and is cut there.
        form->Colors[2].assign(ansi(u"Серебристый"_s));
        ShowLines();
        shot = panel();
        // Row 45 is the last one shown. Row 46 exists in the strip but lies outside the control:
        // panel (304, 80) is resistor (224, 73).
        QCOMPARE(shot.pixel(296 + 8, 34 + 45), strip(slot::Silver, 8, 45));
        QCOMPARE(shot.pixel(296 + 15, 34), strip(slot::Silver, 15, 0));
        QCOMPARE(shot.pixel(296 + 8, 34 + 46), resistor(224, 73));

        // Unchanged colours repaint to the same picture.
        ShowLines();
        QCOMPARE(panel(), shot);

        // A name that is none of the twelve shows nothing.
        form->Colors[0].assign(ansi(u"красный"_s));
        form->Colors[2].clear();
        ShowLines();
        shot = panel();
        QVERIFY(!hasPicture(form->clLine1) && !hasPicture(form->clLine3));
        QCOMPARE(shot.pixel(224 + 6, 26 + 20), resistor(150, 39));
        QCOMPARE(shot.pixel(296 + 8, 34 + 45), resistor(224, 72));
    }

    void modeSwitches_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("cb3");
        QTest::addColumn<QStringList>("cb4");
        QTest::newRow("five") << 5 << colorTexts(DigitColors) << colorTexts(AllColors);
        QTest::newRow("six") << 6 << colorTexts(DigitColors) << colorTexts(AllColors);
        QTest::newRow("four again") << 4 << colorTexts(AllColors) << colorTexts(ToleranceColors);
    }

    // Makes a query, switches the mode and sorts what a switch resets (lists, selections, the
    // memo) from what it keeps (names, Nominal, the label and the band pictures).
    void modeSwitches()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, cb3);
        QFETCH(QStringList, cb4);
        recorder::reply = ansi(u"1 кОм 5% "_s);
        pick(form->cb1, u"Коричневый"_s);
        pick(form->cb3, u"Чёрный"_s); // an item of every cb3 list
        const std::array<BandName, 6> colors = form->Colors;
        const std::size_t callsBefore = recorder::calls.size();

        // Four is the mode at the start, and a click on the checked button does nothing, so this
        // row goes by way of five.
        if (mode == 4)
            form->rb2->click(); // to come back to four bands
        QTest::mouseClick(mode == 4 ? form->rb1 : mode == 5 ? form->rb2 : form->rb3, Qt::LeftButton);

        QCOMPARE(int(Bands4), mode == 4 ? 1 : 0);
        QCOMPARE(int(Bands5), mode == 5 ? 1 : 0);
        QCOMPARE(int(Bands6), mode == 6 ? 1 : 0);
        QCOMPARE(form->cb5->isEnabled(), mode >= 5);
        QCOMPARE(form->cb6->isEnabled(), mode == 6);
        QCOMPARE(form->clLine5->isVisible(), mode >= 5);
        QCOMPARE(form->clLine6->isVisible(), mode == 6);
        QCOMPARE(items(form->cb3), cb3);
        QCOMPARE(items(form->cb4), cb4);
        for (const QComboBox* box : form->colorBoxes())
            QCOMPARE(box->currentIndex(), -1);
        QVERIFY(form->mm1->toPlainText().isEmpty());
        // A switch makes no query: the names, the text and the label are those of the last one.
        QCOMPARE(recorder::calls.size(), callsBefore);
        QVERIFY(form->Colors == colors);
        QCOMPARE(toQString(Nominal), u"1 кОм 5% "_s);
        QCOMPARE(form->Label10->text(), u"1 кОм 5% "_s);
        QVERIFY(hasPicture(form->clLine1) && hasPicture(form->clLine3));
        // No name was picked for these two bands, so they stay without a picture even in the modes
        // that show them.
        QVERIFY(!hasPicture(form->clLine5) && !hasPicture(form->clLine6));
    }

    void switchingBackShowsTheLastSixBands()
    {
        pickSix();
        form->rb1->click();
        QVERIFY(form->clLine5->isHidden() && form->clLine6->isHidden());
        form->rb3->click();
        // The switches emptied the boxes but not the stored names, so all six bands return without
        // a new query.
        for (QLabel* line : bandLines(*form)) {
            QVERIFY(hasPicture(line));
            QVERIFY(line->isVisible());
        }
        // The next pick reads the now empty boxes, and their bands lose their pictures.
        pick(form->cb1, u"Белый"_s);
        QVERIFY(hasPicture(form->clLine1));
        QVERIFY(!hasPicture(form->clLine2) && !hasPicture(form->clLine6));
    }

    void sixThenFiveHidesBand6()
    {
        pickSix();
        form->rb2->click();
        const auto lines = bandLines(*form);
        // Five of the six stored bands belong to this mode; band 6 is hidden, not cleared.
        for (QLabel* line : std::span(lines).first(5))
            QVERIFY(hasPicture(line) && line->isVisible());
        QVERIFY(form->clLine6->isHidden());
    }

    // Switching draws from the stored names, and before the first pick these are empty.
    void switchingBeforeAnyQueryShowsNoBands()
    {
        form->rb3->click();
        form->rb2->click();
        for (const QLabel* line : bandLines(*form))
            QVERIFY(!hasPicture(line));
        QVERIFY(recorder::calls.empty());
    }

    void clickingTheCheckedButtonChangesNothing()
    {
        recorder::reply = ansi(u"2,2 Ом 5% "_s);
        pick(form->cb1, u"Красный"_s);
        pick(form->cb4, u"Золотистый"_s);
        const QStringList cb3 = items(form->cb3);
        // The button is already checked, so the click must not run the reset that a real switch
        // brings.
        QTest::mouseClick(form->rb1, Qt::LeftButton);
        QVERIFY(form->rb1->isChecked());
        QCOMPARE(form->cb1->currentText(), u"Красный"_s);
        QCOMPARE(form->cb4->currentText(), u"Золотистый"_s);
        QCOMPARE(items(form->cb3), cb3);
        QCOMPARE(form->mm1->toPlainText(), u"2,2 Ом 5% "_s);
        QVERIFY(hasPicture(form->clLine1) && hasPicture(form->clLine4));
    }
};

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
