// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QImage>
#include <QString>

#include <span>

// Every picture is drawn at its natural size (scale 1) and at twice that size (scale 2) for
// screens with twice the pixels; the two show the same shapes.

// The resistor body without bands, 471 x 103, white ground.
QImage drawResistor(int scale);

// One colour band strip, 16 pixels wide, shaded along its height only.
struct Strip {
    int slot;     // the colour's band slot in the vocabulary
    QRgb typical; // the colour of the strip's plain rows
    int height;
    bool metallic; // polished-metal stripes instead of the plain cylinder shading
};
// One strip for each colour of the vocabulary, in its master order.
std::span<const Strip> strips();
// The file the strip is written to: the colour's band picture name with ".jpg".
QString stripFile(const Strip& strip);
QImage drawStrip(const Strip& strip, int scale);
// A row whose colour is the strip's typical colour.
int typicalRow(const Strip& strip);

// The menu glyphs, 32 x 32 on a white ground.
QImage drawTwoWindows(int scale);
QImage drawTwoPages(int scale);
QImage drawDiskette(int scale);
QImage drawRedCross(int scale);

// The About window's face, black on white, with open or closed eyes.
QImage drawFace(bool eyesOpen, int scale);

// The heart pointer, 32 x 32: white inside a black outline, transparent around it.
QImage drawHeart(int scale);

// The link badges, each showing its site's host name.
QImage drawHamBadge(const QString& host, int scale);
QImage drawSearchBadge(const QString& host, int scale);

// The application icon, 48 x 48, an 8-bit palette image.
QImage drawIcon(int scale);
