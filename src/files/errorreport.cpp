// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "errorreport.h"

#include <QMessageBox>

#include <QApplication>
#include <QMainWindow>

namespace {

// The report wraps at its blanks; a long path or file name has few, and its tail would be
// cut at the box's edge. Invisible break places (zero-width spaces) after each folder
// separator, and every few characters in a long run without one, let it wrap instead.
QString breakable(const QString& text)
{
    constexpr int longestRun = 20;
    constexpr QChar breakHere(0x200B);
    QString out;
    out.reserve(text.size() + text.size() / 8);
    int run = 0;
    for (const QChar c : text) {
        out += c;
        if (c.isSpace() || c == u'-') {
            run = 0;
        } else if (c == u'/' || c == u'\\' || ++run >= longestRun) {
            out += breakHere;
            run = 0;
        }
    }
    return out;
}

} // namespace

void showErrorBox(const QString& text)
{
    // The report belongs to the main window and is centred over it, whichever window was
    // active last (right after the save dialog closes that is none of the program's).
    QWidget* owner = QApplication::activeWindow();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(window)) {
            owner = window;
            break;
        }
    }
    QMessageBox box(
        QMessageBox::Critical, QCoreApplication::applicationName(), breakable(text), QMessageBox::Ok, owner);
    box.exec();
}
