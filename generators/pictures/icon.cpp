// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures.h"

#include <cmath>

namespace {

constexpr int kShades = 4;

// Base colours of the icon; each gets kShades palette entries from light to dark.
enum Part { Lead, Body, Brown, Black, Red, Gold, PartCount };

constexpr QRgb kBase[PartCount] = {
    qRgb(150, 150, 150),
    qRgb(206, 196, 160),
    qRgb(120, 68, 30),
    qRgb(24, 24, 24),
    qRgb(200, 20, 20),
    qRgb(200, 150, 40),
};

int paletteIndex(Part part, int shade) { return 1 + part * kShades + shade; }

QList<QRgb> palette()
{
    QList<QRgb> colours {qRgba(0, 0, 0, 0)};
    static constexpr double factors[kShades] = {1.25, 1.0, 0.78, 0.55};
    for (const QRgb base : kBase) {
        for (const double f : factors) {
            const auto c = [f](int v) { return std::min(255, int(std::lround(v * f))); };
            colours.append(qRgb(c(qRed(base)), c(qGreen(base)), c(qBlue(base))));
        }
    }
    return colours;
}

// Shade of a cylinder row: light just above the axis, dark towards the lower edge.
int shadeAt(double t)
{
    if (t < -0.75)
        return 1;
    if (t < 0.0)
        return 0;
    if (t < 0.55)
        return 1;
    if (t < 0.85)
        return 2;
    return 3;
}

Part bandAt(int x)
{
    if (x >= 13 && x <= 15)
        return Brown;
    if (x >= 19 && x <= 21)
        return Black;
    if (x >= 25 && x <= 27)
        return Red;
    if (x >= 33 && x <= 35)
        return Gold;
    return Body;
}

} // namespace

QImage drawIcon(int scale)
{
    QImage image(48 * scale, 48 * scale, QImage::Format_Indexed8);
    image.setColorTable(palette());
    image.fill(0);

    constexpr double axis = 24.0;
    for (int x = scale; x < 47 * scale; ++x) {
        // body columns 8..39 with rounded ends, leads of radius 2 outside (in units of the natural size)
        const double cx = (x + 0.5) / scale;
        double half = 2.0;
        Part part = Lead;
        if (cx > 8.0 && cx < 40.0) {
            const double fromEnd = std::min(cx - 8.0, 40.0 - cx);
            half = fromEnd < 4.0 ? 5.0 + 5.0 * std::sqrt(1.0 - (1.0 - fromEnd / 4.0) * (1.0 - fromEnd / 4.0)) : 10.0;
            part = bandAt(x / scale);
        }
        for (int y = 0; y < image.height(); ++y) {
            const double t = ((y + 0.5) / scale - axis) / half;
            if (std::abs(t) <= 1.0)
                image.setPixel(x, y, uint(paletteIndex(part, shadeAt(t))));
        }
    }
    return image;
}
