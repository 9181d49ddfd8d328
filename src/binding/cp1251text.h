// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The edge between the widgets' Unicode text and the cp1251 bytes of the nominal library.

#include <QByteArray>
#include <QString>

#include "shortstring.h"

QByteArray toCp1251(const QString& text);
QString fromCp1251(std::string_view bytes);

template <std::size_t Capacity>
void assignCp1251(ShortString<Capacity>& target, const QString& text)
{
    const QByteArray bytes = toCp1251(text);
    target.assign(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

template <std::size_t Capacity>
QString toQString(const ShortString<Capacity>& s)
{
    return fromCp1251(s.text());
}
