// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bitmapfont.h"
#include "canvas.h"
#include "pictures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// A vertical gradient ground inside a one-unit frame with its corner units left white.
QImage badgeGround(int width, int height, QRgb top, QRgb bottom, QRgb frame, int scale)
{
    QImage image = makeCanvas(width * scale, height * scale, qRgb(255, 255, 255));
    for (int y = scale; y < (height - 1) * scale; ++y) {
        // Rows of the natural size centred on whole numbers; the outer half rows of the doubled
        // picture keep the colour of the row they belong to, so no row there comes out pure white
        // (white is the transparent colour of the badges, see their bottom-left corner).
        const double row = std::clamp((y + 0.5) / scale - 0.5, 1.0, height - 2.0);
        fillRect(image, QRect(scale, y, (width - 2) * scale, 1), mixed(top, bottom, row / (height - 1)));
    }
    fillUnits(image, QRect(1, 0, width - 2, 1), frame, scale);
    fillUnits(image, QRect(1, height - 1, width - 2, 1), frame, scale);
    fillUnits(image, QRect(0, 1, 1, height - 2), frame, scale);
    fillUnits(image, QRect(width - 1, 1, 1, height - 2), frame, scale);
    return image;
}

void drawCentredText(QImage& image, int y, const QString& text, QRgb colour, int size, int scale)
{
    const int width = image.width() / scale;
    drawText(image, (width - textWidth(text, size)) / 2 * scale, y * scale, text, colour, size * scale);
}

} // namespace

QImage drawHamBadge(const QString& host, int scale)
{
    constexpr QRgb navy = qRgb(20, 40, 110);
    QImage image = badgeGround(80, 30, qRgb(250, 251, 255), qRgb(206, 218, 244), navy, scale);

    // an antenna mast sending out a wave
    fillUnits(image, QRect(8, 5, 2, 13), navy, scale);
    fillUnits(image, QRect(5, 17, 8, 1), navy, scale);
    const QRect waves(2, 1, 15, 14);
    for (const double radius : {3.5, 6.0}) {
        fillScaledShape(image, waves, navy, scale, [radius](double x, double y) {
            const double dx = x - 9.0, dy = y - 6.0;
            const double d = std::sqrt(dx * dx + dy * dy);
            return std::abs(d - radius) < 0.6 && std::abs(dy) < 0.75 * std::abs(dx);
        });
    }
    fillScaledShape(image, QRect(18, 3, 58, 14), qRgb(200, 30, 30), scale, [](double x, double y) {
        const double centre = 9.5 + 4.0 * wave((x - 18.0) / 14.0);
        return x > 18.0 && x < 75.0 && std::abs(y - centre) < 0.8;
    });

    drawCentredText(image, 19, host, navy, 1, scale);
    return image;
}

QImage drawSearchBadge(const QString& host, int scale)
{
    constexpr QRgb ink = qRgb(40, 40, 48);
    QImage image = badgeGround(76, 48, qRgb(255, 255, 255), qRgb(236, 236, 228), qRgb(150, 150, 150), scale);

    // a magnifying glass
    const QRect glass(24, 2, 28, 25);
    fillScaledShape(image, glass, qRgb(190, 225, 250), scale,
        [](double x, double y) { return std::sqrt((x - 35.0) * (x - 35.0) + (y - 12.0) * (y - 12.0)) < 7.0; });
    fillScaledShape(image, glass, ink, scale, [](double x, double y) {
        const double d = std::sqrt((x - 35.0) * (x - 35.0) + (y - 12.0) * (y - 12.0));
        return d >= 7.0 && d < 9.0;
    });
    fillScaledShape(image, glass, ink, scale, [](double x, double y) {
        // the handle: a thick segment from the rim towards the lower right
        const double u = ((x - 35.0) + (y - 12.0)) / std::numbers::sqrt2;
        const double v = ((x - 35.0) - (y - 12.0)) / std::numbers::sqrt2;
        return u > 8.5 && u < 17.0 && std::abs(v) < 1.8;
    });

    drawCentredText(image, 28, host, qRgb(30, 50, 120), 2, scale);
    return image;
}
