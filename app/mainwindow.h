#pragma once

#include <QImage>
#include <QMainWindow>
#include <QPixmap>

#include <array>

#include "colors.h"
#include "ui_mainwindow.h"

class QFileDialog;
class QMenu;
class QTimer;

// The main window. Its controls come from the window description (res/mainwindow.ui)
// and are members of their own names (band1Box … band6Box, band1Strip … band6Strip, resultMemo, nominalCaption, …),
// reached by the plain routines of the program through Form1.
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
    QString programDir;

    QMenu* pictureMenu = nullptr;
    // Made on the first save: building the dialog costs more start-up time and memory than
    // the rest of the window, and most runs never save.
    QFileDialog* saveDialog_ = nullptr;
    QFileDialog* savePictureDialog();
    QTimer* noticeTimer = nullptr;

    // The colour boxes of bands 1 to 6.
    std::array<QComboBox*, 6> bandBoxes() const { return {band1Box, band2Box, band3Box, band4Box, band5Box, band6Box}; }

    // The last capture of the picture panel.
    const QImage& pictureCopy() const { return pictureCopy_; }

public slots:
    void bandPicked();
    void queryNominal();
    void showNominal();

    void switchToFourBands();
    void switchToFiveBands();
    void switchToSixBands();
    void clearBandChoices();

    void copyPicture();
    void copyWindow();
    void savePicture();

    void openHelp();
    void closeWindow();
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
    void saveThroughDialog();
    void connectSignals();
    void nameForAssistiveTechnology();

    QImage pictureCopy_;
    bool closed_ = false;
};

// The main window from the moment its construction begins.
extern MainWindow* Form1;
