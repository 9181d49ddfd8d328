// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cp1251text.h"

#include <array>

namespace {

// Code page 1251: ASCII below 0x80, the Russian alphabet А..я at 0xC0..0xFF in order, and
// between them the signs and the other Cyrillic letters of this table (0x98, unassigned, stands
// for U+0098 as in the system's converter). Qt reaches this code page only through ICU, whose
// converter data costs about a megabyte of memory and a fair share of each pick's time.
constexpr std::array<char16_t, 64> signsAndOtherLetters = {
    // 0x80
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C,
    0x040B, 0x040F,
    // 0x90
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C,
    0x045B, 0x045F,
    // 0xA0
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD,
    0x00AE, 0x0407,
    // 0xB0
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405,
    0x0455, 0x0457};

constexpr char16_t alphabetStart = 0x0410; // А, at 0xC0

char toByte(char16_t c)
{
    if (c < 0x80)
        return static_cast<char>(c);
    if (c >= alphabetStart && c < alphabetStart + 0x40)
        return static_cast<char>(c - alphabetStart + 0xC0);
    for (std::size_t i = 0; i < signsAndOtherLetters.size(); ++i) {
        if (signsAndOtherLetters[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return '\x1A'; // not in the code page: the substitute, as the system's converter writes it
}

char16_t fromByte(unsigned char b)
{
    if (b < 0x80)
        return b;
    if (b >= 0xC0)
        return char16_t(alphabetStart + (b - 0xC0));
    return signsAndOtherLetters[b - 0x80];
}

} // namespace

QByteArray toCp1251(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character outside the basic plane is one substitute, not two.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        bytes += toByte(text[i].unicode());
    }
    return bytes;
}

QString fromCp1251(std::string_view bytes)
{
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (const char byte : bytes)
        *out++ = fromByte(static_cast<unsigned char>(byte));
    return text;
}
