// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The application's default error report: an error box captioned with the application
// title and an OK button, over the main window; the program then goes on.
void showErrorBox(const QString& text);
