// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <span>

#include "coding.h"

// The small strip of a coding's band colours that the value window shows beside a value: one
// framed rectangle a band, 14 pixels apart, drawn for a screen of the given pixel ratio. `size`
// is in device-independent pixels; the pixmap has size × ratio pixels.
QPixmap colorStrip(const valuecode::Coding& coding, QSize size, qreal ratio, const QColor& frame);
// The same strip of these colours, by slot, first band first.
QPixmap colorStrip(std::span<const int> bandSlots, QSize size, qreal ratio, const QColor& frame);

// The width a strip of six bands needs.
constexpr int colorStripWidth() { return 6 * 14 + 2; }

// A coding's colours by the names the main window's lists give them: "Жёлтый, Фиолетовый, …".
QString colorNames(const valuecode::Coding& coding);
