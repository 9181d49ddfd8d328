// SPDX-FileCopyrightText: 2026 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

class QMimeData;

// A photo of a resistor as it comes to the page "Фото": from a file, from the clipboard or from a
// drop. A camera's 24 megapixels are read whole; a larger picture is refused before it is decoded.

// Cameras sold as 24 MP give 24.0 to 24.7 million pixels (6000 × 4000 to 6064 × 4040).
inline constexpr qint64 LargestPhotoPixels = 25'000'000;

struct LoadedPhoto {
    QImage image;    // turned upright as the camera recorded it; null when refused
    QString problem; // one plain Russian line when refused; empty otherwise
};

// JPEG, PNG, BMP or any other format Qt reads, told by its content, not by its name.
LoadedPhoto loadPhoto(const QString& path);
// What loadPhoto refuses from the file's header alone, without decoding it (a few milliseconds):
// a file that cannot be opened, is no picture or is too large. Empty when it may be decoded.
QString checkPhoto(const QString& path);
// A picture handed over whole (pasted, dropped): refused only when larger than a photo may be.
LoadedPhoto acceptPhoto(const QImage& image);

// What the clipboard or a drop holds: a local file (a file copied in a file manager, as a file URL)
// or a picture. A file comes first: its picture is read whole, with its orientation.
struct OfferedPhoto {
    QString path;
    QImage image;
    bool empty() const { return path.isEmpty() && image.isNull(); }
};
OfferedPhoto offeredPhoto(const QMimeData* data);
