// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QMainWindow>
#include <QPixmap>

#include <array>

#include "bandcount.h"
#include "colors.h"
#include "query.h"
#include "ui_mainwindow.h"

class AboutWindow;
class ValueFinderWindow;
class QFileDialog;
class QMenu;
class QTimer;

// The main window.
//
// How a pick flows: the user picks a colour in a band box (band1Box … band6Box); bandPicked()
// runs queryNominal(), which reads the six boxes' names into bandNames and hands them with the
// band-count flags of query_ to the nominal library (GetResistNominal, bands/nominal_api.h). The
// library writes its text into query_.text; showBandStrips() paints each band's strip over the
// resistor picture and showNominal() puts the text into the result memo and the nominal caption
// under the picture. The band-count buttons switch the flags and the lists of bands 3 and 4 and
// clear every box (switchBandCount()); nothing is queried until the next pick.
//
// The controls come from the window description mainwindow.ui. The window owns the About
// window, made hidden with it and shown by showAbout(), and the value finder ("Подбор
// номинала"), made on first use by showValueFinder() and told of every new reading by
// readingChanged().
class MainWindow : public QMainWindow, public Ui::MainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Band names of the last query, bands 1 to 6 at indices 0 to 5.
    std::array<BandName, 6> bandNames {};
    // Band strips by slot: slot s at index s - 1.
    std::array<QPixmap, 12> stripPictures;
    QPixmap resistorPixmap;
    // The executable's folder, ending in a slash: the base of the help document and the picture folder.
    QString programDir;

    QMenu* pictureMenu = nullptr;
    // Made on the first save: building the dialog costs more start-up time and memory than
    // the rest of the window, and most runs never save.
    QFileDialog* savePictureDialog();
    QTimer* noticeTimer = nullptr;

    std::array<QComboBox*, 6> bandBoxes() const { return {band1Box, band2Box, band3Box, band4Box, band5Box, band6Box}; }
    std::array<QLabel*, 6> bandStrips() const
    {
        return {band1Strip, band2Strip, band3Strip, band4Strip, band5Strip, band6Strip};
    }

    // The band-count flags and the text of the last query.
    const NominalQuery& query() const { return query_; }
    // The last capture of the picture panel.
    const QImage& pictureCopy() const { return pictureCopy_; }
    AboutWindow* aboutWindow() const { return aboutWindow_; }

    // Switches to this band count: the flags, bands 5 and 6 and their strips, the lists of
    // bands 3 and 4; every band's choice and the memo are cleared and the strips repainted.
    void switchBandCount(const BandCount& count);

public slots:
    void bandPicked();
    void queryNominal();
    void showNominal();

    void clearBandChoices();

    void copyPicture();
    void copyWindow();
    void savePicture();

    void openHelp();
    void openRadioPortal();
    void openSearchEngine();
    void scrollNotice();

    void showAbout();
    void showValueFinder();

signals:
    // The reading shown changed: a colour was picked, or the band count switched.
    void readingChanged();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Keeps the menu shortcuts working while the memo has the focus.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUpContents();
    void releaseResources();
    void grabPicturePanel();
    void connectSignals();
    void nameForAssistiveTechnology();

    NominalQuery query_;
    QFileDialog* saveDialog_ = nullptr;
    AboutWindow* aboutWindow_ = nullptr;
    ValueFinderWindow* valueFinder_ = nullptr;
    QImage pictureCopy_;
    bool closed_ = false;
};
