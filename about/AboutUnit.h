#pragma once

#include <QCursor>
#include <QDialog>
#include <QImage>
#include <QPixmap>
#include <QRect>

#include "ui_AboutUnit.h"

class QTimer;

// The About window: created hidden at start-up and shown modally from the main window's menu;
// closing it only hides it. Its controls come from res/AboutUnit.ui.
class TAboutForm : public QDialog, public Ui::TAboutForm {
    Q_OBJECT

public:
    explicit TAboutForm(QWidget* parent = nullptr);
    ~TAboutForm() override;

    QTimer* Timer1 = nullptr;

    // Frees both faces when the program is ending; the timer stops first so that no later
    // tick shows a released face.
    void releaseFaces();

    const QImage& openEyes() const { return Face1; }
    const QImage& closedEyes() const { return Face2; }
    // The pointer over the dedication.
    const QCursor& heartCursor() const { return HeartCursor; }

    void setVisible(bool visible) override;

public slots:
    void Timer1Timer();
    void Label8MouseMove();
    void Label8MouseLeave();

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormCreate();
    void showFace(const QImage& face, QPixmap& shown);
    QPoint placeOverMainWindow(QSize outer) const;
    void sizeCaptions();

    QImage Face1; // eyes open
    QImage Face2; // eyes closed
    QPixmap Face1Shown; // as Image1 shows them, white made transparent
    QPixmap Face2Shown;
    QCursor HeartCursor;
    QRect label8Bounds_;
    bool captionsSized_ = false;
};

extern TAboutForm* AboutForm;

// 1 while Image1 shows the open eyes, 2 while it shows the closed ones, 0 before the window exists.
extern unsigned char FaceState;
