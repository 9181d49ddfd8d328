// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas.h"
#include "pictures.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kWidth = 471;
constexpr int kHeight = 103;
constexpr double kAxis = 50.0; // the body's axis lies between rows 49 and 50

constexpr QRgb kLead = qRgb(139, 139, 139);
constexpr QRgb kBody = qRgb(189, 183, 157);

constexpr double kLeadHalf = 8.0;    // rows 42..57
constexpr double kCapHalf = 33.0;    // rows 17..82
constexpr double kMiddleHalf = 24.0; // rows 26..73

// Smooth step from a (at t = 0) to b (at t = 1).
double easeBetween(double a, double b, double t) { return a + (b - a) * smoothStep(t); }

// Rounded outer end of a cap: a quarter ellipse from the lead's radius up to the cap's.
double capShoulder(double distanceFromEnd, double length)
{
    const double u = std::clamp(1.0 - distanceFromEnd / length, 0.0, 1.0);
    return kLeadHalf + (kCapHalf - kLeadHalf) * std::sqrt(1.0 - u * u);
}

// Radius of the body at horizontal position x (pixel units), 0 outside the body.
double bodyHalf(double x)
{
    if (x < 128.0 || x >= 351.0)
        return 0.0;
    if (x < 138.0)
        return capShoulder(x - 128.0, 10.0);
    if (x < 172.0)
        return kCapHalf;
    if (x < 185.0)
        return easeBetween(kCapHalf, kMiddleHalf, (x - 172.0) / 13.0);
    if (x < 297.0)
        return kMiddleHalf;
    if (x < 310.0)
        return easeBetween(kMiddleHalf, kCapHalf, (x - 297.0) / 13.0);
    if (x < 341.0)
        return kCapHalf;
    return capShoulder(351.0 - x, 10.0);
}

// Light on a cylinder lying along the x axis, lit from the front and a little from above.
// t runs from -1 (top edge) to 1 (bottom edge); slope is the radius's change per column,
// which tilts the surface sideways on the caps' shoulders. The result is 1 on the axis.
QRgb cylinderShade(QRgb base, double t, double slope)
{
    const double ny = t;
    const double nz = std::sqrt(std::max(0.0, 1.0 - t * t));
    const double ly = -0.41, lz = 0.912;
    const double lit = std::max(0.0, ny * ly + nz * lz);
    const double ambient = 0.35;
    double factor = (ambient + (1.0 - ambient) * lit) / (ambient + (1.0 - ambient) * lz);
    factor /= std::sqrt(1.0 + 0.5 * slope * slope);
    const QRgb diffuse = shaded(base, factor);
    const double gloss = 0.45 * power(lit, 60);
    return mixed(diffuse, qRgb(255, 255, 255), gloss);
}

// Paints one column of a cylinder of radius `half` around the axis, blending its edge rows.
// The image has `scale` pixels to a unit of the picture's geometry.
void paintColumn(QImage& image, int x, double half, QRgb base, double slope, int scale)
{
    const double top = (kAxis - half) * scale;
    const double bottom = (kAxis + half) * scale;
    for (int y = int(std::floor(top)); y < int(std::ceil(bottom)); ++y) {
        const double cover = std::min(bottom, y + 1.0) - std::max(top, double(y));
        const double t = std::clamp(((y + 0.5) / scale - kAxis) / half, -1.0, 1.0);
        blend(image, x, y, cylinderShade(base, t, slope), cover);
    }
}

} // namespace

QImage drawResistor(int scale)
{
    QImage image = makeCanvas(kWidth * scale, kHeight * scale, qRgb(255, 255, 255));
    for (int x = 73 * scale; x < 407 * scale; ++x) {
        const int column = x / scale; // the column of the picture at its natural size
        const bool lead = column <= 127 || column >= 351;
        if (lead) {
            paintColumn(image, x, kLeadHalf, kLead, 0.0, scale);
        } else {
            // the slope stays the radius's change over one column of the natural size
            const double cx = (x + 0.5) / scale;
            const double step = 0.5 / scale;
            const double slope = (bodyHalf(std::min(cx + step, 350.99)) - bodyHalf(std::max(cx - step, 128.0))) * scale;
            paintColumn(image, x, bodyHalf(cx), kBody, slope, scale);
        }
    }
    return image;
}
