// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QString>

// The application's default error report: an error box captioned with the application
// title and an OK button; the program then goes on.
void ShowErrorReport(const QString& text);

// Routes an exception that escapes an event handler to the error report, so that the
// program goes on with its next event.
class VarnelApplication : public QApplication {
public:
    VarnelApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
