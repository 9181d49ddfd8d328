// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCursor>
#include <QDialog>
#include <QImage>
#include <QPixmap>
#include <QRect>

#include <memory>

namespace Ui {
class AboutWindow;
}
class QTimer;

// The About window: made hidden on first use and shown modally from the main window's menu;
// closing it only hides it. Its face blinks once a second from the moment it is made, hidden or
// not. Its controls come from aboutwindow.ui.
class AboutWindow : public QDialog {
    Q_OBJECT

public:
    explicit AboutWindow(QWidget* parent = nullptr);
    ~AboutWindow() override;

    // The face as it would be had the window been made `running` milliseconds ago: the eyes
    // open in even seconds, closed in odd ones, and the next change comes at the next whole second.
    void blinkAsIfRunningFor(qint64 running);

    // Frees both faces when the program is ending; the timer stops first so that no later
    // tick shows a released face.
    void releaseFaces();

    // What the tests read of the face and the pointer.
    const QImage& openEyes() const { return openEyes_; }
    const QImage& closedEyes() const { return closedEyes_; }
    // The pointer over the dedication.
    const QCursor& heartCursor() const { return heartCursor_; }

    // Which face facePicture shows, and so which the next tick of the blinking shows: NotYet
    // before the window is set up; any value other than OpenEyes and ClosedEyes stops the blinking.
    enum class ShownFace : unsigned char { NotYet = 0, OpenEyes = 1, ClosedEyes = 2 };
    ShownFace shownFace() const { return shownFace_; }
    void setShownFace(ShownFace face) { shownFace_ = face; }

    void setVisible(bool visible) override;

public slots:
    void blinkFace();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void enlargeDedication();
    void restoreDedication();
    void setUpContents();
    void showFace(const QImage& face, QPixmap& shown);
    void sizeCaptions();
    void keepNumberClearOfNote();

    std::unique_ptr<Ui::AboutWindow> ui_;
    QTimer* faceTimer_ = nullptr;
    QImage openEyes_;
    QImage closedEyes_;
    QPixmap openEyesShown_; // as facePicture shows them, white made transparent
    QPixmap closedEyesShown_;
    QCursor heartCursor_;
    QRect dedicationBounds_;
    ShownFace shownFace_ = ShownFace::NotYet;
    bool captionsSized_ = false;
};
