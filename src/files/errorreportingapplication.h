// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>

// The program's application object: an exception that escapes an event handler is shown in the
// error report (showErrorBox), and the program goes on with its next event.
class ErrorReportingApplication : public QApplication {
public:
    ErrorReportingApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
