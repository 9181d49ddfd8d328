// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window as the tests drive it: its controls, menus and timers found by their object
// names, the About window's parts the same way, and what a user does to it.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <array>
#include <memory>

#include "aboutwindow.h"
#include "hyperlinklabel.h"
#include "mainwindow.h"
#include "qtsetup.h"

// The child of this type and object name; a test that asks for one the window lacks stops there.
template <typename T>
T* partOf(const QObject* window, const char* name)
{
    T* part = window->findChild<T*>(QString::fromLatin1(name));
    if (!part)
        qFatal("%s has no %s named %s", window->metaObject()->className(), T::staticMetaObject.className(), name);
    return part;
}

// The About window's parts that the tests read.
struct AboutParts {
    explicit AboutParts(AboutWindow* about)
        : window(about)
    {
    }

    AboutWindow* window;
    QLabel* const donationNote = partOf<QLabel>(window, "donationNote");
    QPlainTextEdit* const accountNumber = partOf<QPlainTextEdit>(window, "accountNumber");
    QLabel* const facePicture = partOf<QLabel>(window, "facePicture");
    QLabel* const dedication = partOf<QLabel>(window, "dedication");
    QWidget* const contentPanel = partOf<QWidget>(window, "contentPanel");
    QTimer* const faceTimer = partOf<QTimer>(window, "faceTimer");
};

// A main window whose parts the tests reach by name, as they are called in its description.
class TestedMainWindow : public MainWindow {
public:
    QMenuBar* const mainMenu = part<QMenuBar>("mainMenu");
    QMenu* const fileMenu = part<QMenu>("fileMenu");
    QMenu* const pictureMenu = part<QMenu>("pictureMenu");
    QAction* const copyWindowAction = part<QAction>("copyWindowAction");
    QAction* const copyPictureAction = part<QAction>("copyPictureAction");
    QAction* const savePictureAction = part<QAction>("savePictureAction");
    QAction* const exitAction = part<QAction>("exitAction");
    QAction* const helpAction = part<QAction>("helpAction");
    QAction* const aboutAction = part<QAction>("aboutAction");
    QAction* const popupCopyPictureAction = part<QAction>("popupCopyPictureAction");
    QRadioButton* const fourBandsButton = part<QRadioButton>("fourBandsButton");
    QRadioButton* const fiveBandsButton = part<QRadioButton>("fiveBandsButton");
    QRadioButton* const sixBandsButton = part<QRadioButton>("sixBandsButton");
    QComboBox* const band1Box = part<QComboBox>("band1Box");
    QComboBox* const band2Box = part<QComboBox>("band2Box");
    QComboBox* const band3Box = part<QComboBox>("band3Box");
    QComboBox* const band4Box = part<QComboBox>("band4Box");
    QComboBox* const band5Box = part<QComboBox>("band5Box");
    QComboBox* const band6Box = part<QComboBox>("band6Box");
    QLabel* const band1Strip = part<QLabel>("band1Strip");
    QLabel* const band2Strip = part<QLabel>("band2Strip");
    QLabel* const band3Strip = part<QLabel>("band3Strip");
    QLabel* const band4Strip = part<QLabel>("band4Strip");
    QLabel* const band5Strip = part<QLabel>("band5Strip");
    QLabel* const band6Strip = part<QLabel>("band6Strip");
    QWidget* const picturePanel = part<QWidget>("picturePanel");
    QLabel* const resistorPicture = part<QLabel>("resistorPicture");
    QLabel* const nominalCaption = part<QLabel>("nominalCaption");
    QTextEdit* const resultMemo = part<QTextEdit>("resultMemo");
    ClickableLabel* const radioPortalLink = part<ClickableLabel>("radioPortalLink");
    ClickableLabel* const searchEngineLink = part<ClickableLabel>("searchEngineLink");
    HyperlinkLabel* const siteLink = part<HyperlinkLabel>("siteLink");
    HyperlinkLabel* const noticeLink = part<HyperlinkLabel>("noticeLink");
    QTimer* const noticeTimer = part<QTimer>("noticeTimer");

    std::array<QComboBox*, 6> bandBoxes() const { return {band1Box, band2Box, band3Box, band4Box, band5Box, band6Box}; }
    std::array<QLabel*, 6> bandStrips() const
    {
        return {band1Strip, band2Strip, band3Strip, band4Strip, band5Strip, band6Strip};
    }

    // Made on first use, as the menu item makes it.
    AboutParts about() { return AboutParts(aboutWindow()); }

    // One turn of the notice, as its timer gives it.
    void scrollNotice() { QMetaObject::invokeMethod(this, "scrollNotice", Qt::DirectConnection); }

private:
    template <typename T>
    T* part(const char* name) const
    {
        return partOf<T>(this, name);
    }
};

// What a user does: the box's selection moves onto the item with the Down key, which emits activated().
inline void pick(QComboBox* box, int index)
{
    box->setCurrentIndex(index - 1);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down);
}

inline void pick(QComboBox* box, const QString& name)
{
    const int index = box->findText(name);
    QVERIFY2(index >= 0, qPrintable(name));
    pick(box, index);
}

// Shows the window and waits until it is the active one: shortcuts reach only the active
// window. On Wayland the compositor activates it on its own, a moment after it is shown
// (qWaitForWindowActive only waits for exposure there).
[[nodiscard]] inline bool showActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

// How far a test's main window is brought before the test: made only, shown on the screen, or
// shown and the active window (shortcuts reach only the active window).
enum class Shown { No, Exposed, Active };

// The one set-up of a main window for a test; false when it did not show as asked in time.
[[nodiscard]] inline bool setUpMainWindow(std::unique_ptr<TestedMainWindow>& form, Shown shown)
{
    form = std::make_unique<TestedMainWindow>();
    switch (shown) {
    case Shown::No:
        return true;
    case Shown::Exposed:
        form->show();
        return QTest::qWaitForWindowExposed(form.get());
    case Shown::Active:
        return showActive(form.get());
    }
    return false;
}

// What the program block sets up before its windows: the title every report carries and
// Qt's own texts in Russian.
inline void setUpAsTheProgram()
{
    QCoreApplication::setApplicationName(QStringLiteral("Варнел"));
    installRussianQtTexts(*qApp);
}

// The folder of the program's executable, ending in a slash: where it looks for its help
// document and its picture folder.
inline QString programFolder() { return QCoreApplication::applicationDirPath() + u'/'; }
