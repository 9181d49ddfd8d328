// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "colorstrip.h"

#include <QPainter>
#include <QStringList>

#include <array>

#include "colors.h"
#include "cp1251text.h"

using namespace Qt::StringLiterals;

namespace {

// The colour of each band slot on the strip, in master order.
constexpr std::array<QRgb, 12> StripColors = {
    0xffc0c0c0, // silver
    0xffd4a017, // gold
    0xff000000, // black
    0xff8b4513, // brown
    0xffe00000, // red
    0xffff8c00, // orange
    0xffffe000, // yellow
    0xff00a000, // green
    0xff40a0ff, // blue
    0xff8a2be2, // violet
    0xff808080, // grey
    0xffffffff, // white
};

} // namespace

QPixmap colorStrip(const valuecode::Coding& coding, QSize size, qreal ratio, const QColor& frame)
{
    QPixmap strip(size * ratio);
    strip.setDevicePixelRatio(ratio);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    painter.setPen(frame);
    for (int b = 0; b < coding.bandCount; ++b) {
        painter.setBrush(
            QColor::fromRgb(StripColors[static_cast<std::size_t>(coding.bandSlots[static_cast<std::size_t>(b)] - 1)]));
        painter.drawRect(QRect(1 + b * 14, 1, 12, size.height() - 3));
    }
    return strip;
}

QString colorNames(const valuecode::Coding& coding)
{
    QStringList names;
    for (int b = 0; b < coding.bandCount; ++b)
        names << toQString(colorOfSlot(coding.bandSlots[static_cast<std::size_t>(b)]));
    return names.join(u", "_s);
}
