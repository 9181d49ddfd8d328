// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas.h"
#include "pictures.h"

#include <cmath>

namespace {

constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kFrame = qRgb(64, 64, 64);
constexpr QRgb kText = qRgb(112, 112, 112);

// The glyphs are drawn on a grid of units of s x s pixels: s is 1 at their natural size.

// An application window 21 x 20 with its top-left corner at (x, y).
void drawWindow(QImage& image, int x, int y, int s)
{
    fillUnits(image, QRect(x, y, 21, 20), kWhite, s);
    frameRect(image, QRect(x, y, 21, 20), kFrame, s);
    fillUnits(image, QRect(x + 1, y + 1, 19, 4), qRgb(0, 0, 128), s);
    for (int b = 0; b < 3; ++b)
        fillUnits(image, QRect(x + 11 + 3 * b, y + 2, 2, 2), qRgb(192, 192, 192), s);

    // a small landscape: sky, sun and a green hill
    const QRect picture(x + 2, y + 6, 7, 6);
    fillUnits(image, picture, qRgb(128, 192, 255), s);
    fillUnits(image, QRect(x + 6, y + 7, 2, 2), qRgb(255, 208, 0), s);
    for (int i = 0; i < 7; ++i) {
        const int hill = i < 4 ? 2 + i / 2 : 4 - (i - 4) / 2;
        fillUnits(image, QRect(x + 2 + i, y + 12 - hill, 1, hill), qRgb(0, 150, 0), s);
    }

    for (int line = 0; line < 3; ++line)
        fillUnits(image, QRect(x + 10, y + 7 + 2 * line, line == 2 ? 6 : 9, 1), kText, s);
    for (int line = 0; line < 3; ++line)
        fillUnits(image, QRect(x + 2, y + 13 + 2 * line, line == 2 ? 11 : 17, 1), kText, s);
}

// A sheet of paper 18 x 24 with a folded corner and lines of text.
void drawSheet(QImage& image, int x, int y, int s)
{
    constexpr int w = 18, h = 24, fold = 5;
    for (int row = 0; row < h; ++row) {
        const int cut = row < fold ? fold - row : 0;
        fillUnits(image, QRect(x, y + row, w - cut, 1), kWhite, s);
        fillUnits(image, QRect(x, y + row, 1, 1), qRgb(0, 0, 0), s);
        fillUnits(image, QRect(x + w - 1 - cut, y + row, 1, 1), qRgb(0, 0, 0), s);
    }
    fillUnits(image, QRect(x, y, w - fold, 1), qRgb(0, 0, 0), s);
    fillUnits(image, QRect(x, y + h - 1, w, 1), qRgb(0, 0, 0), s);
    // the folded-down corner
    for (int i = 0; i <= fold; ++i) {
        fillUnits(image, QRect(x + w - 1 - fold, y + i, fold - i + 1, 1), qRgb(0, 0, 0), s);
        if (i > 0 && i < fold)
            fillUnits(image, QRect(x + w - fold, y + i, fold - i - 1, 1), qRgb(208, 208, 208), s);
    }
    static const int lengths[] = {9, 12, 10, 12, 7, 12, 11, 5};
    for (int line = 0; line < 8; ++line)
        fillUnits(image, QRect(x + 3, y + 4 + 2 * line + (line > 0 ? 1 : 0), lengths[line], 1), kText, s);
}

} // namespace

QImage drawTwoWindows(int s)
{
    QImage image = makeCanvas(32 * s, 32 * s, kWhite);
    drawWindow(image, 1, 1, s);
    drawWindow(image, 10, 11, s);
    return image;
}

QImage drawTwoPages(int s)
{
    QImage image = makeCanvas(32 * s, 32 * s, kWhite);
    drawSheet(image, 2, 1, s);
    drawSheet(image, 12, 7, s);
    return image;
}

QImage drawDiskette(int s)
{
    constexpr QRgb outline = qRgb(0, 0, 72);
    constexpr QRgb blue = qRgb(24, 64, 200);
    constexpr QRgb violet = qRgb(120, 56, 176);
    QImage image = makeCanvas(32 * s, 32 * s, kWhite);

    // the case, with its top-right corner cut off
    for (int row = 3; row <= 28; ++row) {
        const int cut = row < 7 ? 7 - row : 0;
        fillUnits(image, QRect(3, row, 26 - cut, 1), blue, s);
        fillUnits(image, QRect(3, row, 1, 1), outline, s);
        fillUnits(image, QRect(28 - cut, row, 1, 1), outline, s);
    }
    fillUnits(image, QRect(3, 3, 22, 1), outline, s);
    fillUnits(image, QRect(3, 28, 26, 1), outline, s);
    for (int i = 0; i < 4; ++i)
        fillUnits(image, QRect(25 + i, 3 + i, 1, 1), outline, s);

    // the violet shutter with its slot
    fillUnits(image, QRect(9, 4, 14, 8), violet, s);
    frameRect(image, QRect(9, 4, 14, 8), qRgb(72, 24, 112), s);
    fillUnits(image, QRect(17, 5, 3, 6), qRgb(40, 8, 72), s);

    // the white label with two written lines
    fillUnits(image, QRect(7, 15, 18, 13), kWhite, s);
    frameRect(image, QRect(7, 15, 18, 13), outline, s);
    fillUnits(image, QRect(9, 19, 14, 1), qRgb(120, 120, 160), s);
    fillUnits(image, QRect(9, 22, 10, 1), qRgb(120, 120, 160), s);
    return image;
}

QImage drawRedCross(int s)
{
    QImage image = makeCanvas(32 * s, 32 * s, kWhite);
    const auto onCross = [](double x, double y, double dx) {
        x -= dx;
        y -= dx;
        if (x < 4.0 || x > 27.0 || y < 4.0 || y > 27.0)
            return false;
        return std::abs(x - y) < 3.2 || std::abs(x + y - 31.0) < 3.2;
    };
    const QRect all(0, 0, 32, 32);
    fillScaledShape(image, all, qRgb(150, 150, 150), s, [&](double x, double y) { return onCross(x, y, 2.0); });
    fillScaledShape(image, all, qRgb(150, 0, 0), s, [&](double x, double y) { return onCross(x, y, 0.0); });
    fillScaledShape(image, all, qRgb(230, 20, 20), s, [&](double x, double y) {
        return onCross(x, y, 0.0) && (std::abs(x - y) < 2.0 || std::abs(x + y - 31.0) < 2.0);
    });
    return image;
}
