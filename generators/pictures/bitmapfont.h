// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QImage>
#include <QString>

// A 5 x 9 pixel font (two rows for descenders) for host names: lower-case Latin letters, digits, '.', '-' and '/'.
// Other characters are drawn as blanks.
constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 9;

// Width in pixels of `text` at `scale`, one blank column between characters.
int textWidth(const QString& text, int scale);

// Draws `text` with its top-left corner at (x, y), each font pixel a scale x scale square.
void drawText(QImage& image, int x, int y, const QString& text, QRgb colour, int scale);
