// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QImage>
#include <QString>

// Writers with fixed, fully specified output, so the same image gives the same bytes anywhere.
// Each returns false when the file cannot be written.

// Baseline JFIF JPEG, three components (YCbCr, no chroma subsampling), quality 95.
bool writeJpeg(const QImage& image, const QString& path);

// Uncompressed Windows bitmap, 40-byte info header, 24 bits per pixel.
bool writeBmp24(const QImage& image, const QString& path);

// Uncompressed Windows bitmap, 1 bit per pixel, palette black then white; pixels of `image`
// that are not white are written black.
bool writeBmp1(const QImage& image, const QString& path);

// Windows cursor file with one 1-bit image and hot spot (0, 0). In `image`, transparent
// pixels become transparent, white pixels white and all others black.
bool writeCursor(const QImage& image, const QString& path);

// PNG through Qt's writer, with no text or resolution chunks added.
bool writePng(const QImage& image, const QString& path);
