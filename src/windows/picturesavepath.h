// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

// Asks where to save the picture's bitmap, offering this folder and name (the name may be
// empty): on Linux Qt's own dialog (picturesavepath.cpp), on Windows the system's
// (picturesavepath_win.cpp). The chosen path, or an empty string when the user cancels.
QString askPictureSavePath(QWidget* window, const QString& folder, const QString& name);
