// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Windows: the system's own save dialog, as its users know it, for the picture's bitmap.
// It offers offeredPath (the folder, a separator and the offered name, which may be empty);
// the file type "Bitmaps (*.bmp)", the extension bmp for a name given without one, no
// question before a file is replaced, and the dialog records nothing in the recent
// documents. Qt's file dialog is not used there: it keeps its history in the registry.

#include <QString>

class QWidget;

// The chosen file's path with '/' separators, or an empty string when the user cancels.
QString askSystemForSavePath(QWidget* owner, const QString& offeredPath);
