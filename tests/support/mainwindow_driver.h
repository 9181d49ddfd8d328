// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Driving the main window as a user does, and its band controls as the tests read them.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <array>

#include "mainwindow.h"
#include "qtsetup.h"

// The band pictures of bands 1 to 6, beside the window's bandBoxes().
inline std::array<QLabel*, 6> bandLines(const MainWindow& form)
{
    return {form.band1Strip, form.band2Strip, form.band3Strip, form.band4Strip, form.band5Strip, form.band6Strip};
}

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

// What the program block sets up before its windows: the title every report carries and
// Qt's own texts in Russian.
inline void setUpAsTheProgram()
{
    QCoreApplication::setApplicationName(QStringLiteral("Варнел"));
    installRussianQtTexts(*qApp);
}
