// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QMainWindow>
#include <QPixmap>

#include <array>
#include <memory>

#include "reading.h"

namespace Ui {
class MainWindow;
}
class AboutWindow;
class QComboBox;
class QLabel;
class QMenu;
class QRadioButton;
class QTimer;
class ValueFinderWindow;

// The main window.
//
// How a pick flows: each item of a band box (band1Box … band6Box) holds its colour's slot; the
// name it shows is for the user alone. When the user picks a colour, bandPicked() runs
// queryNominal(), which reads the six boxes' slots into the reading and asks the nominal library
// once for its text (askNominal, src/binding/nominalcall.h) with the reading's band count;
// showBandStrips() paints each band's strip over the resistor picture and showNominal() puts the
// text into the result memo and the nominal caption under the picture and emits readingChanged()
// once. The band-count buttons switch the band count and the lists of bands 3 and 4 and clear
// every box (switchBandCount()); nothing is queried until the next pick. A reading applied from
// outside (applyReading()) sets the count and the boxes, then runs the same single query.
//
// The controls come from the window description mainwindow.ui. The window owns the About
// window, made on first use and shown by showAbout(), and the value finder ("Подбор
// номинала"), made on first use by showValueFinder() and first shown beside it, clear of its
// picture and result: the window tells it of every new reading by readingChanged(), and applies
// the readings it asks for in applyReading().
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The reading shown: the band count, the colour of each box and the memo's text.
    const Reading& reading() const { return reading_; }
    // The last capture of the picture panel.
    const QImage& pictureCopy() const { return pictureCopy_; }
    // False once closing has released the pictures.
    bool holdsPictures() const;
    // The About window, made hidden on first use: its face blinks as if it had been made with
    // this window.
    AboutWindow* aboutWindow();

public slots:
    // Shows this reading as if the user had picked it: the band count's button and lists, every
    // box's colour, then one query of the library, one repaint and one readingChanged(). Nothing
    // changes when a band in use holds a colour that its box does not offer.
    void applyReading(const Reading& wanted);

signals:
    // The reading shown changed: a colour was picked, or the band count switched.
    void readingChanged(const Reading& reading);

protected:
    void closeEvent(QCloseEvent* event) override;
    // Keeps the menu shortcuts working while the memo has the focus.
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void bandPicked();
    void copyPicture();
    void copyWindow();
    void savePicture();
    void openHelp();
    void openRadioPortal();
    void openSearchEngine();
    void scrollNotice();
    void showAbout();
    void showValueFinder();

private:
    // The set-up, in the order the constructor runs it.
    void setUpFrame();
    void setUpCaptionsAndLinks();
    void setUpMenus();
    void setUpColorBoxes();
    void setUpResultMemo();
    void setUpNoticeTimer();
    void setUpContents();
    void releaseResources();
    void grabPicturePanel();
    void connectSignals();
    void nameForAssistiveTechnology();
    void queryNominal();
    // Decodes the band pictures that the strips' colours (stripSlots_) need and that are not
    // decoded yet.
    void loadStripPictures();
    void showNominal();
    // Switches to this band count (showBandCount()); every band's choice and the memo are cleared
    // and the strips repainted.
    void switchBandCount(BandCount count);
    // Shows this band count: bands 5 and 6 and their strips, the lists of bands 3 and 4.
    void showBandCount(BandCount count);
    QRadioButton* bandCountButton(BandCount count) const;
    void clearBandChoices();
    std::array<QComboBox*, MaxBands> bandBoxes() const;
    std::array<QLabel*, MaxBands> bandStrips() const;

    std::unique_ptr<Ui::MainWindow> ui_;
    Reading reading_;
    // The colours of the last query, which the strips show until the next one.
    BandSlots stripSlots_ {};
    // Band strips by slot: slot s at index s - 1; each decoded when a strip first shows it.
    std::array<QPixmap, AllColors.size()> stripPictures_;
    QPixmap resistorPixmap_;
    // The executable's folder, ending in a slash: the base of the help document and the picture folder.
    QString programDir_;
    QMenu* pictureMenu_ = nullptr;
    QTimer* noticeTimer_ = nullptr;
    AboutWindow* aboutWindow_ = nullptr;
    // Since the window was set up: the About window's face blinks from then on.
    QElapsedTimer sinceSetUp_;
    ValueFinderWindow* valueFinder_ = nullptr;
    QImage pictureCopy_;
    bool closed_ = false;
};
