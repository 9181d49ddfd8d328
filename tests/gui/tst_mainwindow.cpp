// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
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

#include "bandstrips.h"
#include "colors.h"
#include "colortexts.h"
#include "cp1251text.h"
#include "mainwindow.h"
#include "mainwindow_driver.h"
#include "notice.h"
#include "recording_nominal.h"
#include "resources.h"
#include "shownlabel.h"
#include "urlcatcher.h"

using namespace Qt::StringLiterals;

namespace {

std::string ansi(const QString& text) { return toCp1251(text).toStdString(); }

QStringList items(const QComboBox* box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

bool hasPicture(const QLabel* label) { return !label->pixmap().isNull(); }

// The band slots of these colour names, as the strips are given them.
BandSlots slotsOf(const std::array<QString, 6>& names)
{
    BandSlots bandSlots {};
    for (std::size_t k = 0; k < names.size(); ++k) {
        BandName name;
        assignCp1251(name, names[k]);
        bandSlots[k] = slotOfName(name);
    }
    return bandSlots;
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestedMainWindow> form;
    // The pictures as the window loads them.
    QPixmap resistorPixmap;
    std::array<QPixmap, 12> stripPictures;

    QImage panel() const { return form->picturePanel->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QRgb resistor(int x, int y) const { return resistorPixmap.toImage().pixel(x, y); }
    QRgb strip(int slot, int x, int y) const { return stripPictures[slot - 1].toImage().pixel(x, y); }

    void pickSix()
    {
        form->sixBandsButton->click();
        pick(form->band1Box, u"Оранжевый"_s);
        pick(form->band2Box, u"Оранжевый"_s);
        pick(form->band3Box, u"Жёлтый"_s);
        pick(form->band4Box, u"Чёрный"_s);
        pick(form->band5Box, u"Коричневый"_s);
        pick(form->band6Box, u"Красный"_s);
    }

private slots:
    void initTestCase()
    {
        loadJpegPicture(u"resist"_s, resistorPixmap);
        for (std::size_t s = 0; s < stripPictures.size(); ++s)
            loadJpegPicture(QLatin1StringView(BandPictures[s]), stripPictures[s]);
    }

    void init()
    {
        recorder::reset();
        QVERIFY(setUpMainWindow(form, Shown::Exposed));
    }

    void cleanup() { form.reset(); }

    void startState()
    {
        QVERIFY(form->fourBandsButton->isChecked());
        QVERIFY(!form->fiveBandsButton->isChecked() && !form->sixBandsButton->isChecked());
        QCOMPARE(form->reading(), Reading());
        QCOMPARE(form->reading().bands, BandCount::Four);
        const auto boxes = form->bandBoxes();
        for (int k = 0; k < 6; ++k) {
            QCOMPARE(boxes[k]->isEnabled(), k < 4);
            QCOMPARE(boxes[k]->currentIndex(), -1);
            QCOMPARE(items(boxes[k]), colorTexts(boxSlots(k + 1, BandCount::Four)));
            QVERIFY(!boxes[k]->isEditable());
        }
        QVERIFY(form->resultMemo->toPlainText().isEmpty());
        QCOMPARE(form->nominalCaption->text(), u"249 ом 10% "_s);
        QCOMPARE(form->resistorPicture->pixmap().size(), QSize(471, 103));
        for (const QLabel* line : form->bandStrips())
            QVERIFY(!hasPicture(line));
        QVERIFY(form->band5Strip->isVisible() && form->band6Strip->isVisible());
        QVERIFY(form->noticeTimer->isActive());
        QCOMPARE(form->noticeTimer->interval(), 200);
        QVERIFY(recorder::calls.empty());
        QCOMPARE(form->centralWidget()->size(), QSize(632, 368));
        QVERIFY(form->pictureCopy().isNull()); // made on the first copy of the picture
        // The notice starts whole. Read on a window of its own: the shown one may have turned it
        // already while waiting to be shown (on Wayland that wait outlasts a tick).
        QCOMPARE(TestedMainWindow().noticeLink->text(), noticeText());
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

    void theColorListDropsBelowItsBox()
    {
        QFETCH(int, mode);
        QFETCH(int, box);
        QFETCH(bool, scrolls);
        QRadioButton* const buttons[] = {form->fourBandsButton, form->fiveBandsButton, form->sixBandsButton};
        buttons[mode - 1]->click();
        QComboBox* combo = form->bandBoxes()[box - 1];

        combo->showPopup();
        QAbstractItemView* list = combo->view();
        QTRY_VERIFY(list->isVisible());
        const QRect rows = QRect(list->viewport()->mapToGlobal(QPoint()), list->viewport()->size());
        const int visible = std::min(combo->count(), 8);
        QCOMPARE(list->window()->frameGeometry().top(), combo->mapToGlobal(combo->rect().bottomLeft()).y());
        QCOMPARE(list->visualRect(list->model()->index(0, 0)).height(), 13);
        QCOMPARE(rows.height(), visible * 13);
        QCOMPARE(list->verticalScrollBar()->isVisible(), scrolls);
        combo->hidePopup();
    }

    void picturesKeepTheirPlaceRightToLeft()
    {
        pick(form->band1Box, u"Красный"_s);
        const QImage leftToRight = panel();
        form->setLayoutDirection(Qt::RightToLeft);
        QCOMPARE(panel(), leftToRight);
    }

    void pickInBand2WhileBand1IsEmpty()
    {
        recorder::reply = ansi(u"Выберите цвет полосы 1"_s);
        pick(form->band2Box, u"Красный"_s);
        QCOMPARE(recorder::calls.size(), std::size_t(1));
        const RecordedCall& call = recorder::calls.front();
        const std::array<std::optional<std::string>, 6> expected
            = {std::string(), ansi(u"Красный"_s), std::string(), std::string(), std::string(), std::string()};
        QVERIFY(call.bands == expected);
        QCOMPARE(int(call.bands4), 1);
        QCOMPARE(int(call.bands5), 0);
        QCOMPARE(int(call.bands6), 0);
        QCOMPARE(call.maxLength, 40);
        QVERIFY(!call.nullResult);
        QCOMPARE(form->resultMemo->toPlainText(), u"Выберите цвет полосы 1"_s);
        QCOMPARE(form->nominalCaption->text(), u"Выберите цвет полосы 1"_s);
        QCOMPARE(
            form->nominalCaption->width(), form->nominalCaption->sizeHint().width()); // the label follows its caption
        QCOMPARE(form->nominalCaption->x(), 352);
    }

    void theLibrarysTextIsShownUnchanged_data()
    {
        QTest::addColumn<bool>("writes");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing written") << false << QString();
        QTest::newRow("any text") << true << u"Чёрт знает что ё"_s;
        QTest::newRow("44 characters") << true << QString(44, u'ж');
        QTest::newRow("a tag") << true << u"<b>1 кОм</b>"_s;
        QTest::newRow("an entity") << true << u"1 &lt; 2"_s;
    }

    void theLibrarysTextIsShownUnchanged()
    {
        QFETCH(bool, writes);
        QFETCH(QString, text);
        // A text from an earlier query stays in the buffer until the next one clears it.
        recorder::reply = std::string("stale");
        pick(form->band2Box, u"Чёрный"_s);
        QCOMPARE(form->nominalCaption->text(), u"stale"_s);
        recorder::reply = writes ? std::optional<std::string>(ansi(text)) : std::nullopt;
        pick(form->band1Box, u"Коричневый"_s);
        QCOMPARE(form->resultMemo->toPlainText(), text);
        QCOMPARE(form->nominalCaption->text(), text);
        QCOMPARE(shownText(*form->nominalCaption), text); // shown as written, never as markup
    }

    void onlyUserPicksQuery()
    {
        form->band1Box->setCurrentIndex(2);
        form->band4Box->setCurrentIndex(1);
        QVERIFY(recorder::calls.empty());

        // Every pick reads all six boxes again, the ones set from code included.
        pick(form->band3Box, u"Красный"_s);
        QCOMPARE(recorder::calls.size(), std::size_t(1));
        const RecordedCall& call = recorder::calls.back();
        QCOMPARE(*call.bands[0], ansi(form->band1Box->itemText(2)));
        QCOMPARE(*call.bands[2], ansi(u"Красный"_s));
        QCOMPARE(*call.bands[3], ansi(form->band4Box->itemText(1)));
        QVERIFY(call.bands[4]->empty() && call.bands[5]->empty());
    }

    // A pick reads the colour's slot from the box's item, never its text: with every item's text
    // changed, the library is still given the name of the colour picked, once.
    void aPickSendsTheSlotNotTheText()
    {
        QSignalSpy changed(form.get(), &MainWindow::readingChanged);
        for (QComboBox* box : form->bandBoxes())
            for (int i = 0; i < box->count(); ++i)
                box->setItemText(i, u"?"_s);
        const int red = form->band1Box->findData(int(slot::Red));
        QVERIFY(red >= 0);
        pick(form->band1Box, red);
        QCOMPARE(recorder::calls.size(), std::size_t(1));
        QCOMPARE(*recorder::calls.back().bands[0], std::string(colorOfSlot(slot::Red).text()));
        QCOMPARE(form->reading().bandSlots[0], int(slot::Red));
        QCOMPARE(changed.count(), 1);
    }

    void aReadingIsAppliedOnce_data()
    {
        QTest::addColumn<int>("startingBands"); // the count the window shows first
        QTest::addColumn<QList<int>>("colors"); // the reading's colours, band by band
        QTest::addColumn<bool>("applied");
        using namespace slot;
        QTest::newRow("four over four") << 4 << QList<int> {Yellow, Violet, Red, Gold} << true;
        QTest::newRow("five over four") << 4 << QList<int> {Yellow, Violet, Black, Brown, Brown} << true;
        QTest::newRow("six over five") << 5 << QList<int> {Red, Violet, Black, Brown, Brown, Red} << true;
        QTest::newRow("four over six") << 6 << QList<int> {Brown, Black, Silver, Silver} << true;
        QTest::newRow("black as band 1") << 4 << QList<int> {Black, Violet, Red, Gold} << false;
        QTest::newRow("green as band 6") << 4 << QList<int> {Red, Violet, Black, Brown, Brown, Green} << false;
        QTest::newRow("a band without colour") << 5 << QList<int> {Red, Violet, 0, Brown, Brown} << false;
    }

    // An applied reading sets the count and every box, asks the library once, paints the strips
    // once and tells of the new reading once; one the boxes cannot show changes nothing.
    void aReadingIsAppliedOnce()
    {
        QFETCH(int, startingBands);
        QFETCH(QList<int>, colors);
        QFETCH(bool, applied);
        (startingBands == 4          ? form->fourBandsButton
                : startingBands == 5 ? form->fiveBandsButton
                                     : form->sixBandsButton)
            ->click();
        recorder::reply = ansi(u"1 кОм 5% "_s);
        pick(form->band1Box, u"Коричневый"_s);
        const Reading before = form->reading();
        const std::size_t callsBefore = recorder::calls.size();
        QSignalSpy changed(form.get(), &MainWindow::readingChanged);

        Reading wanted;
        wanted.bands = BandCount(colors.size());
        for (int b = 0; b < colors.size(); ++b)
            wanted.bandSlots[static_cast<std::size_t>(b)] = colors[b];
        recorder::reply = ansi(u"applied"_s);
        form->applyReading(wanted);

        if (!applied) {
            QCOMPARE(recorder::calls.size(), callsBefore);
            QCOMPARE(changed.count(), 0);
            QCOMPARE(form->reading(), before);
            return;
        }
        QCOMPARE(recorder::calls.size(), callsBefore + 1);
        QCOMPARE(changed.count(), 1);
        const RecordedCall& call = recorder::calls.back();
        QCOMPARE(int(call.bands4) + 2 * int(call.bands5) + 3 * int(call.bands6), colors.size() - 3);
        const auto boxes = form->bandBoxes();
        const auto strips = form->bandStrips();
        for (std::size_t k = 0; k < MaxBands; ++k) {
            const int s = wanted.bandSlots[k];
            QCOMPARE(*call.bands[k], s ? std::string(colorOfSlot(s).text()) : std::string());
            QCOMPARE(boxes[k]->currentText(), s ? toQString(colorOfSlot(s)) : QString());
            QCOMPARE(hasPicture(strips[k]), s != 0);
        }
        QCOMPARE(form->reading().bandSlots, wanted.bandSlots);
        QCOMPARE(form->reading().bands, wanted.bands);
        QCOMPARE(form->reading().text, u"applied"_s);
        QCOMPARE(changed.first().first().value<Reading>(), form->reading());
        QCOMPARE(form->resultMemo->toPlainText(), u"applied"_s);
        const QRadioButton* button = colors.size() == 4 ? form->fourBandsButton
            : colors.size() == 5                        ? form->fiveBandsButton
                                                        : form->sixBandsButton;
        QVERIFY(button->isChecked());
        QCOMPARE(form->band6Box->isEnabled(), colors.size() == 6);
    }

    void sixBandsAllPicked()
    {
        pickSix();
        const RecordedCall& call = recorder::calls.back();
        QCOMPARE(int(call.bands4), 0);
        QCOMPARE(int(call.bands5), 0);
        QCOMPARE(int(call.bands6), 1);
        for (const auto& band : call.bands)
            QVERIFY(band && !band->empty());
        QCOMPARE(*call.bands[5], ansi(u"Красный"_s));
    }

    void programDirIsTheExecutablesFolder()
    {
        const QString before = QDir::currentPath();
        QDir::setCurrent(QDir::rootPath());
        TestedMainWindow other;
        QDir::setCurrent(before);
        // The help document is looked for beside the executable, from any current folder.
        UrlCatcher catcher;
        other.helpAction->trigger();
        QCOMPARE(catcher.opened.size(), 1);
        QVERIFY(QFileInfo(catcher.opened[0].toLocalFile()).isAbsolute());
        QCOMPARE(catcher.opened[0], QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + u"/doc/Варнел.doc"_s));
    }

    void closingReleasesThePictures()
    {
        QVERIFY(form->close());
        QVERIFY(!form->isVisible());
        QVERIFY(!form->noticeTimer->isActive());
        QVERIFY(!form->holdsPictures());
        QVERIFY(form->pictureCopy().isNull());
        form->close(); // a second close has nothing left to release
        // A pick after closing decodes no picture again: the strip stays empty.
        pick(form->band1Box, u"Красный"_s);
        QVERIFY(!hasPicture(form->band1Strip));
    }

    // Each colour's strip is its own picture, whichever colours were picked before it.
    void everyColourShowsItsOwnStrip()
    {
        QCOMPARE(form->band3Box->count(), 12);
        for (int index = form->band3Box->count() - 1; index >= 0; --index) {
            const QString name = form->band3Box->itemText(index);
            pick(form->band3Box, name);
            const int slot = slotsOf({QString(), QString(), name})[2];
            QVERIFY2(slot >= 1 && slot <= 12, qPrintable(name));
            QCOMPARE(form->band3Strip->pixmap().toImage(), stripPictures[static_cast<std::size_t>(slot - 1)].toImage());
        }
    }

    // Pixels of the picture panel: a band control shows its strip at natural size from its
    // top-left corner, and the resistor wherever the strip does not reach.
    void bandPictures()
    {
        std::array<QString, 6> names {u"Коричневый"_s};
        showBandStrips(form->bandStrips(), slotsOf(names), stripPictures);
        QImage shot = panel();
        // Band 1 sits on the left end cap: panel (224, 26) is resistor (144, 19).
        QCOMPARE(shot.pixel(224 + 6, 26 + 20), strip(slot::Brown, 6, 20));
        QCOMPARE(shot.pixel(224 + 12, 26 + 61), strip(slot::Brown, 12, 61));
        // Bands 2 to 6 show the bare resistor.
        for (const QPoint& p :
            {QPoint(264 + 8, 34 + 20), QPoint(296, 34), QPoint(360 + 15, 34 + 45), QPoint(400 + 6, 26 + 30)})
            QCOMPARE(shot.pixel(p), resistor(p.x() - 80, p.y() - 7));

        // Red is 61 rows high: the end cap's row under it shows in band 1's last row.
        names[0] = u"Красный"_s;
        showBandStrips(form->bandStrips(), slotsOf(names), stripPictures);
        shot = panel();
        QCOMPARE(shot.pixel(224 + 6, 26 + 60), strip(slot::Red, 6, 60));
        QCOMPARE(shot.pixel(224 + 6, 26 + 61), resistor(150, 80));

        // Silver is 47 rows high: band 3 shows its top 46 and is cut there.
        names[2] = u"Серебристый"_s;
        showBandStrips(form->bandStrips(), slotsOf(names), stripPictures);
        shot = panel();
        QCOMPARE(shot.pixel(296 + 8, 34 + 45), strip(slot::Silver, 8, 45));
        QCOMPARE(shot.pixel(296 + 15, 34), strip(slot::Silver, 15, 0));
        QCOMPARE(shot.pixel(296 + 8, 34 + 46), resistor(224, 73));

        // Unchanged colours repaint to the same picture.
        showBandStrips(form->bandStrips(), slotsOf(names), stripPictures);
        QCOMPARE(panel(), shot);

        // A name that is none of the twelve shows nothing.
        names[0] = u"красный"_s;
        names[2].clear();
        showBandStrips(form->bandStrips(), slotsOf(names), stripPictures);
        shot = panel();
        QVERIFY(!hasPicture(form->band1Strip) && !hasPicture(form->band3Strip));
        QCOMPARE(shot.pixel(224 + 6, 26 + 20), resistor(150, 39));
        QCOMPARE(shot.pixel(296 + 8, 34 + 45), resistor(224, 72));
    }

    void modeSwitches_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("band3Box");
        QTest::addColumn<QStringList>("band4Box");
        QTest::newRow("five") << 5 << colorTexts(DigitSlots) << colorTexts(AllColors);
        QTest::newRow("six") << 6 << colorTexts(DigitSlots) << colorTexts(AllColors);
        QTest::newRow("four again") << 4 << colorTexts(AllColors) << colorTexts(ToleranceSlots);
    }

    void modeSwitches()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, band3Box);
        QFETCH(QStringList, band4Box);
        recorder::reply = ansi(u"1 кОм 5% "_s);
        pick(form->band1Box, u"Коричневый"_s);
        pick(form->band3Box, u"Чёрный"_s); // an item of every band3Box list
        const std::size_t callsBefore = recorder::calls.size();

        if (mode == 4)
            form->fiveBandsButton->click(); // to come back to four bands
        QTest::mouseClick(mode == 4 ? form->fourBandsButton
                : mode == 5         ? form->fiveBandsButton
                                    : form->sixBandsButton,
            Qt::LeftButton);

        QCOMPARE(form->reading().bands, BandCount(mode));
        QCOMPARE(form->band5Box->isEnabled(), mode >= 5);
        QCOMPARE(form->band6Box->isEnabled(), mode == 6);
        QCOMPARE(form->band5Strip->isVisible(), mode >= 5);
        QCOMPARE(form->band6Strip->isVisible(), mode == 6);
        QCOMPARE(items(form->band3Box), band3Box);
        QCOMPARE(items(form->band4Box), band4Box);
        for (const QComboBox* box : form->bandBoxes())
            QCOMPARE(box->currentIndex(), -1);
        QVERIFY(form->resultMemo->toPlainText().isEmpty());
        // A switch makes no query: the label and the strips are those of the last one, and the
        // reading has no colours and no text until the next pick.
        QCOMPARE(recorder::calls.size(), callsBefore);
        QCOMPARE(form->reading(), (Reading {BandCount(mode), {}, QString()}));
        QCOMPARE(form->nominalCaption->text(), u"1 кОм 5% "_s);
        QVERIFY(hasPicture(form->band1Strip) && hasPicture(form->band3Strip));
        QVERIFY(!hasPicture(form->band5Strip) && !hasPicture(form->band6Strip));
    }

    void switchingBackShowsTheLastSixBands()
    {
        pickSix();
        form->fourBandsButton->click();
        QVERIFY(form->band5Strip->isHidden() && form->band6Strip->isHidden());
        form->sixBandsButton->click();
        for (QLabel* line : form->bandStrips()) {
            QVERIFY(hasPicture(line));
            QVERIFY(line->isVisible());
        }
        // The next pick reads the now empty boxes, and their bands lose their pictures.
        pick(form->band1Box, u"Белый"_s);
        QVERIFY(hasPicture(form->band1Strip));
        QVERIFY(!hasPicture(form->band2Strip) && !hasPicture(form->band6Strip));
    }

    void sixThenFiveHidesBand6()
    {
        pickSix();
        form->fiveBandsButton->click();
        const auto lines = form->bandStrips();
        for (QLabel* line : std::span(lines).first(5))
            QVERIFY(hasPicture(line) && line->isVisible());
        QVERIFY(form->band6Strip->isHidden());
    }

    void switchingBeforeAnyQueryShowsNoBands()
    {
        form->sixBandsButton->click();
        form->fiveBandsButton->click();
        for (const QLabel* line : form->bandStrips())
            QVERIFY(!hasPicture(line));
        QVERIFY(recorder::calls.empty());
    }

    void clickingTheCheckedButtonChangesNothing()
    {
        recorder::reply = ansi(u"2,2 Ом 5% "_s);
        pick(form->band1Box, u"Красный"_s);
        pick(form->band4Box, u"Золотистый"_s);
        const QStringList band3Box = items(form->band3Box);
        QTest::mouseClick(form->fourBandsButton, Qt::LeftButton);
        QVERIFY(form->fourBandsButton->isChecked());
        QCOMPARE(form->band1Box->currentText(), u"Красный"_s);
        QCOMPARE(form->band4Box->currentText(), u"Золотистый"_s);
        QCOMPARE(items(form->band3Box), band3Box);
        QCOMPARE(form->resultMemo->toPlainText(), u"2,2 Ом 5% "_s);
        QVERIFY(hasPicture(form->band1Strip) && hasPicture(form->band4Strip));
    }
};

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
