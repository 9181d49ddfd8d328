// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas.h"
#include "pictures.h"

#include <cmath>

namespace {

constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);

// The pictures here are drawn on a grid of units of s x s pixels: s is 1 at their natural size.

void black(QImage& image, int row, int firstColumn, int lastColumn, int s)
{
    fillUnits(image, QRect(firstColumn, row, lastColumn - firstColumn + 1, 1), kBlack, s);
}

// Outline of the filled ellipse over columns 1..30 and rows 5..30: its pixels that have a
// neighbour outside it, one unit away; the line stays one unit thick.
void drawOutline(QImage& image, int s)
{
    const auto inside = [s](int x, int y) {
        const double dx = ((x + 0.5) / s - 16.0) / 15.0;
        const double dy = ((y + 0.5) / s - 18.0) / 13.0;
        return dx * dx + dy * dy <= 1.0;
    };
    for (int y = 0; y < 32 * s; ++y)
        for (int x = 0; x < 32 * s; ++x)
            if (inside(x, y) && (!inside(x - s, y) || !inside(x + s, y) || !inside(x, y - s) || !inside(x, y + s)))
                image.setPixel(x, y, kBlack);
}

void drawSmile(QImage& image, int s)
{
    black(image, 22, 7, 10, s);
    black(image, 22, 21, 24, s);
    black(image, 23, 9, 11, s);
    black(image, 23, 20, 22, s);
    black(image, 24, 10, 12, s);
    black(image, 24, 19, 21, s);
    black(image, 25, 12, 13, s);
    black(image, 25, 18, 19, s);
    black(image, 26, 13, 18, s);
}

// A 5 x 5 eye with its corners cut and one white highlight pixel.
void drawOpenEye(QImage& image, int left, int s)
{
    black(image, 11, left + 1, left + 3, s);
    black(image, 12, left, left + 4, s);
    black(image, 13, left, left + 4, s);
    black(image, 14, left, left + 4, s);
    black(image, 15, left + 1, left + 3, s);
    fillUnits(image, QRect(left + 1, 12, 1, 1), kWhite, s);
}

} // namespace

QImage drawFace(bool eyesOpen, int s)
{
    QImage image = makeCanvas(32 * s, 32 * s, kWhite);
    drawOutline(image, s);
    drawSmile(image, s);
    if (eyesOpen) {
        drawOpenEye(image, 8, s);
        drawOpenEye(image, 19, s);
    } else {
        black(image, 13, 7, 9, s);
        black(image, 13, 11, 13, s);
        black(image, 13, 18, 20, s);
        black(image, 13, 22, 24, s);
    }
    return image;
}

QImage drawHeart(int s)
{
    // Two round lobes over columns 1..15 and 16..30 meeting a wedge whose tip is the two
    // pixels of row 28 at columns 15 and 16.
    const auto inside = [s](int x, int y) {
        if (x < 0 || x >= 32 * s || y < 0 || y >= 32 * s)
            return false;
        const double px = (x + 0.5) / s, py = (y + 0.5) / s;
        const double r = 7.5, cy = 7.5;
        const auto inLobe = [&](double cx) { return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r; };
        if (inLobe(8.5) || inLobe(23.5))
            return true;
        if (py < cy || py > 29.0)
            return false;
        const double t = (28.5 - py) / (28.5 - cy); // 1 at the lobes' middle, 0 at the tip row
        const double halfWidth = 0.5 + 14.5 * t * (1.6 - 0.6 * t);
        return std::abs(px - 16.0) <= halfWidth;
    };

    QImage image(32 * s, 32 * s, QImage::Format_ARGB32);
    image.fill(qRgba(0, 0, 0, 0));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!inside(x, y))
                continue;
            const bool edge = !inside(x - s, y) || !inside(x + s, y) || !inside(x, y - s) || !inside(x, y + s);
            image.setPixel(x, y, edge ? qRgba(0, 0, 0, 255) : qRgba(255, 255, 255, 255));
        }
    }
    return image;
}
