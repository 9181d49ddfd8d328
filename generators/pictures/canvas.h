// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QImage>
#include <QRect>

#include <functional>

// Pixel-level drawing on RGB32 images. Everything is plain arithmetic on pixels (no QPainter,
// no fonts), so the pictures come out the same on every machine.

QImage makeCanvas(int width, int height, QRgb ground);

// Mixes `colour` into the pixel with weight `alpha` (0..1); pixels outside are ignored.
void blend(QImage& image, int x, int y, QRgb colour, double alpha = 1.0);

void fillRect(QImage& image, const QRect& rect, QRgb colour);

// Pictures are also drawn at twice their size. There `rect` is given in units of the natural
// size and each unit is `scale` x `scale` pixels.
QRect scaledRect(const QRect& rect, int scale);
void fillUnits(QImage& image, const QRect& rect, QRgb colour, int scale);
void frameRect(QImage& image, const QRect& rect, QRgb colour, int scale = 1);

// Fills the part of `bounds` where inside(x, y) holds, x and y in pixel units (the pixel (i, j)
// covers [i, i+1) x [j, j+1)); edge pixels get the covered share, sampled 4 x 4.
void fillShape(QImage& image, const QRect& bounds, QRgb colour, const std::function<bool(double, double)>& inside);
// The same with `bounds` and `inside` in units of the natural size.
void fillScaledShape(
    QImage& image, const QRect& bounds, QRgb colour, int scale, const std::function<bool(double, double)>& inside);

// The colour with each channel multiplied by `factor`, rounded and kept within 0..255.
QRgb shaded(QRgb colour, double factor);

// Linear mix of two colours, t = 0 gives a, t = 1 gives b.
QRgb mixed(QRgb a, QRgb b, double t);

// The drawing uses only +, -, *, / and sqrt, which IEEE arithmetic rounds the same everywhere;
// the maths library's sin, cos and pow may differ in the last bit between processors.

// Smooth step from 0 (t <= 0) to 1 (t >= 1), flat at both ends.
double smoothStep(double t);

// A sine-like wave of period 1: 0 at phase 0, 1 at 0.25, 0 at 0.5, -1 at 0.75.
double wave(double phase);

// x raised to a whole power.
double power(double x, int n);
