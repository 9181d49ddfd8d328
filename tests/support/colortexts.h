// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include <span>

#include "colors.h"
#include "cp1251text.h"

// The names of a colour table as the widgets show them.
inline QStringList colorTexts(std::span<const ColorName> names)
{
    QStringList list;
    for (const ColorName& n : names)
        list << toQString(n);
    return list;
}

// The names of these colours (slots), in their order.
inline QStringList colorTexts(std::span<const int> colors)
{
    QStringList list;
    for (const int s : colors)
        list << toQString(colorOfSlot(s));
    return list;
}
