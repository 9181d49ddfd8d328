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
class QFileDialog;
class QLabel;
class QMenu;
class QTimer;
class ValueFinderWindow;

// The main window.
//
// How a pick flows: the user picks a colour in a band box (band1Box … band6Box); bandPicked()
// runs queryNominal(), which reads the six boxes into the reading's colours and asks the nominal
// library for its text (askNominal, src/binding/nominalcall.h) with the reading's band count.
// showBandStrips() paints each band's strip over the resistor picture and showNominal() puts the
// text into the result memo and the nominal caption under the picture. The band-count buttons
// switch the band count and the lists of bands 3 and 4 and clear every box (switchBandCount());
// nothing is queried until the next pick.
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
    // As a user does it: the band count's button, then each band's colour in turn, each pick
    // answered as the user's own (memo, caption, strips, the finder's check).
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
    // Switches to this band count: bands 5 and 6 and their strips, the lists of bands 3 and 4;
    // every band's choice and the memo are cleared and the strips repainted.
    void switchBandCount(BandCount count);
    void clearBandChoices();
    // Made for each save and deleted before the bitmap is written: building the dialog costs
    // more start-up time and memory than the rest of the window, and most runs never save.
    QFileDialog* makeSaveDialog();
    std::array<QComboBox*, 6> bandBoxes() const;
    std::array<QLabel*, 6> bandStrips() const;

    std::unique_ptr<Ui::MainWindow> ui_;
    Reading reading_;
    // The colours of the last query, which the strips show until the next one.
    std::array<int, 6> stripSlots_ {};
    // Band strips by slot: slot s at index s - 1; each decoded when a strip first shows it.
    std::array<QPixmap, 12> stripPictures_;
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
