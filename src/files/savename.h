// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

#include "colors.h"

// The picture folder beside the executable, offered as the place for saved pictures.
inline constexpr char16_t PictureFolder[] = u"папка для картинок резисторов";

// The name offered when saving: the nominal caption, cut to 32 characters; in six-band
// mode two more are cut, which drops the "/K" of "ppm/K".
QString offeredFileName(const QString& caption, BandCount bands);

// The folder the save dialog opens in: the picture folder beside the program where the
// user may write there; otherwise (an installed program's folder belongs to root, or the
// folder is missing) the user's own pictures folder, else the home folder. No folder is created.
QString pictureSaveFolder(const QString& programDir);

// Writes image as a Windows bitmap whatever the name's extension. The file is replaced
// only once the whole picture is written; where no temporary file can be made beside it
// (a file the user may write in a folder the user may not), it is rewritten in place, and
// only where the disk has room for the whole picture: a failed save never damages the old
// file. Returns the error text with the system's reason in Russian, empty on success.
QString writeBitmap(const QImage& image, const QString& path);
