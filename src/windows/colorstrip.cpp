// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "colorstrip.h"

#include <QPainter>
#include <QStringList>

#include "colors.h"
#include "cp1251text.h"

using namespace Qt::StringLiterals;

QPixmap colorStrip(std::span<const int> bandSlots, QSize size, qreal ratio, const QColor& frame)
{
    QPixmap strip(size * ratio);
    strip.setDevicePixelRatio(ratio);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    painter.setPen(frame);
    // Each band in the colour its strip shows on the main window's resistor.
    for (std::size_t b = 0; b < bandSlots.size(); ++b) {
        painter.setBrush(QColor::fromRgb(bandLook(bandSlots[b])));
        painter.drawRect(QRect(1 + static_cast<int>(b) * 14, 1, 12, size.height() - 3));
    }
    return strip;
}

QPixmap colorStrip(const valuecode::Coding& coding, QSize size, qreal ratio, const QColor& frame)
{
    const std::size_t bands = coding.bands ? static_cast<std::size_t>(bandsIn(*coding.bands)) : 0;
    return colorStrip(std::span(coding.bandSlots).first(bands), size, ratio, frame);
}

QString colorNames(const valuecode::Coding& coding)
{
    QStringList names;
    for (int b = 0; b < (coding.bands ? bandsIn(*coding.bands) : 0); ++b)
        names << toQString(colorOfSlot(coding.bandSlots[static_cast<std::size_t>(b)]));
    return names.join(u", "_s);
}
