// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cp1251text.h"

#include "cp1251.h"

QByteArray toCp1251(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character outside the basic plane is one substitute, not two.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        const int byte = cp1251::byteOf(text[i].unicode());
        bytes += static_cast<char>(byte < 0 ? cp1251::Substitute : byte);
    }
    return bytes;
}

QString fromCp1251(std::string_view bytes)
{
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (const char byte : bytes)
        *out++ = cp1251::codePointOf(static_cast<unsigned char>(byte));
    return text;
}
