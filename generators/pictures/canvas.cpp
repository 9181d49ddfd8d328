// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace {

// Paints straight into a QImage, one pixel at a time. Rectangle fills overwrite what is there,
// while shape fills count sample hits per pixel and hand the share to blend, which mixes with the
// existing colour, so later calls paint over earlier ones. The scaled variants convert natural
// units to pixels and pass on to the plain ones. Computed colours are rounded and then clamped
// here, so an overshoot saturates instead of wrapping round.
int channel(double v) { return std::clamp(int(std::lround(v)), 0, 255); }

} // namespace

QImage makeCanvas(int width, int height, QRgb ground)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A newly constructed QImage holds uninitialised pixels, so the fill must come before any
    // blending reads them.
    image.fill(ground);
    return image;
}

void blend(QImage& image, int x, int y, QRgb colour, double alpha)
{
    if (!image.rect().contains(x, y) || alpha <= 0.0)
        return;
    image.setPixel(x, y, mixed(image.pixel(x, y), colour, std::min(alpha, 1.0)));
}

void fillRect(QImage& image, const QRect& rect, QRgb colour)
{
    // QRect's right and bottom are inclusive, hence <= below; a rectangle wholly outside gives an
    // empty intersection and no iterations.
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            image.setPixel(x, y, colour);
}

QRect scaledRect(const QRect& rect, int scale)
{
    return QRect(rect.x() * scale, rect.y() * scale, rect.width() * scale, rect.height() * scale);
}

void fillUnits(QImage& image, const QRect& rect, QRgb colour, int scale)
{
    fillRect(image, scaledRect(rect, scale), colour);
}

void frameRect(QImage& image, const QRect& rect, QRgb colour, int scale)
{
    fillUnits(image, QRect(rect.left(), rect.top(), rect.width(), 1), colour, scale);
    fillUnits(image, QRect(rect.left(), rect.bottom(), rect.width(), 1), colour, scale);
    fillUnits(image, QRect(rect.left(), rect.top(), 1, rect.height()), colour, scale);
    fillUnits(image, QRect(rect.right(), rect.top(), 1, rect.height()), colour, scale);
}

void fillShape(QImage& image, const QRect& bounds, QRgb colour, const std::function<bool(double, double)>& inside)
{
    constexpr int n = 4;
    const QRect r = bounds.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            int hits = 0;
            for (int sy = 0; sy < n; ++sy)
                for (int sx = 0; sx < n; ++sx)
                    hits += inside(x + (sx + 0.5) / n, y + (sy + 0.5) / n) ? 1 : 0;
            blend(image, x, y, colour, double(hits) / (n * n));
        }
    }
}

void fillScaledShape(
    QImage& image, const QRect& bounds, QRgb colour, int scale, const std::function<bool(double, double)>& inside)
{
    fillShape(
        image, scaledRect(bounds, scale), colour, [&](double x, double y) { return inside(x / scale, y / scale); });
}

QRgb shaded(QRgb colour, double factor)
{
    return qRgb(channel(qRed(colour) * factor), channel(qGreen(colour) * factor), channel(qBlue(colour) * factor));
}

double smoothStep(double t)
{
    // Without the clamp the cubic runs away outside 0..1: t = 2 would give -4.
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

double wave(double phase)
{
    // Bhaskara's rational approximation of sin(pi x) on each half period.
    double p = phase - std::floor(phase);
    // Subtracting the floor also brings negative phases into 0..1: -0.25 becomes 0.75, in the
    // negative half.
    const double sign = p < 0.5 ? 1.0 : -1.0;
    const double x = p < 0.5 ? 2.0 * p : 2.0 * p - 1.0;
    const double k = x * (1.0 - x);
    // At phase 0.25, x = 0.5 and k = 0.25, giving 4 / 4 = 1; k stays within 0..0.25, so the
    // divisor never drops below 4.
    return sign * 16.0 * k / (5.0 - 4.0 * k);
}

double power(double x, int n)
{
    double result = 1.0;
    for (int i = 0; i < n; ++i)
        result *= x;
    return result;
}

QRgb mixed(QRgb a, QRgb b, double t)
{
    // t is not limited here: values outside 0..1 extrapolate until channel saturates them. The
    // result is opaque whatever alpha a and b carry.
    return qRgb(channel(qRed(a) + (qRed(b) - qRed(a)) * t), channel(qGreen(a) + (qGreen(b) - qGreen(a)) * t),
        channel(qBlue(a) + (qBlue(b) - qBlue(a)) * t));
}
