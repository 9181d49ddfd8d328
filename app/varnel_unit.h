#pragma once

#include <QImage>
#include <QMainWindow>
#include <QPixmap>

#include <array>

#include "colors.h"
#include "ui_varnel_unit.h"

class QFileDialog;
class QMenu;
class QTimer;

// The main window. Its controls come from the window description (res/varnel_unit.ui)
// and are members of their own names (cb1 … cb6, clLine1 … clLine6, mm1, Label10, …),
// reached by the plain routines of the program through Form1.
class TForm1 : public QMainWindow, public Ui::TForm1 {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Band names of the last query, bands 1 to 6 at indices 0 to 5.
    std::array<BandName, 6> Colors {};
    // Band strips by slot: slot s at index s - 1.
    std::array<QPixmap, 12> Pictures;
    QPixmap ResistPicture;
    QString AppDir;

    QMenu* PopupMenu1 = nullptr;
    // Made on the first save: building the dialog costs more start-up time and memory than
    // the rest of the window, and most runs never save.
    QFileDialog* SavePictureDialog1 = nullptr;
    QFileDialog* savePictureDialog();
    QTimer* Timer1 = nullptr;

    // The colour boxes of bands 1 to 6.
    std::array<QComboBox*, 6> colorBoxes() const { return {cb1, cb2, cb3, cb4, cb5, cb6}; }

    // The last capture of the picture panel.
    const QImage& grabImage() const { return Grab; }

public slots:
    void cb1Change();
    void queryNominal();
    void vivod();

    void rb1Click();
    void rb2Click();
    void rb3Click();
    void ComboResetIndex();

    void N2Click();
    void N6Click();
    void N9Click();

    void N1Click();
    void N8Click();
    void Image2Click();
    void Image3Click();
    void Timer1Timer();

    void N3Click();
    void N10Click();

signals:
    // The reading shown changed: a colour was picked, or the band count switched.
    void readingChanged();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Keeps the menu shortcuts working while the memo has the focus.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormClose();
    void GrabPicture();
    void SavePicture();
    void bindEvents();
    void nameForAssistiveTechnology();

    QImage Grab;
    bool closed_ = false;
};

// The main window from the moment its construction begins.
extern TForm1* Form1;
