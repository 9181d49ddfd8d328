// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Code page 1251, the nominal library's character set: the program's one table of it. Fixed
// texts are written as readable UTF-8 literals and turned into its bytes at compile time; the
// widgets' texts cross through byteOf and codePointOf at run time (binding/cp1251text.h). Qt-free,
// so the nominal library shares it. Qt reaches this code page only through ICU, whose converter
// data costs about a megabyte of memory and a fair share of each pick's time.

#include <array>
#include <cstddef>
#include <string_view>

namespace cp1251 {

// ASCII below 0x80, the Russian alphabet А..я at 0xC0..0xFF in order, and between them the signs
// and the other Cyrillic letters of this table (0x98, unassigned, stands for U+0098 as in the
// system's converter).
inline constexpr std::array<char16_t, 64> SignsAndOtherLetters = {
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

inline constexpr char32_t AlphabetStart = 0x0410; // А, at 0xC0
// What stands for a character the code page lacks, as the system's converter writes it.
inline constexpr unsigned char Substitute = 0x1A;

// The byte of a character, or -1 when the code page lacks it.
constexpr int byteOf(char32_t c)
{
    if (c < 0x80)
        return static_cast<int>(c);
    if (c >= AlphabetStart && c < AlphabetStart + 0x40)
        return static_cast<int>(c - AlphabetStart + 0xC0);
    for (std::size_t i = 0; i < SignsAndOtherLetters.size(); ++i) {
        if (SignsAndOtherLetters[i] == c)
            return static_cast<int>(0x80 + i);
    }
    return -1;
}

constexpr char16_t codePointOf(unsigned char b)
{
    if (b < 0x80)
        return b;
    if (b >= 0xC0)
        return static_cast<char16_t>(AlphabetStart + (b - 0xC0));
    return SignsAndOtherLetters[b - 0x80];
}

struct Literal {
    std::array<char, 48> bytes {};
    std::size_t size = 0;

    constexpr std::string_view view() const { return {bytes.data(), size}; }
};

// A character the code page lacks, or a text too long, does not compile.
consteval Literal literal(std::u8string_view utf8)
{
    Literal out;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned c = utf8[i];
        char32_t code;
        if (c < 0x80) {
            code = c;
            i += 1;
        } else if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
            code = ((c & 0x1F) << 6) | (static_cast<unsigned>(utf8[i + 1]) & 0x3F);
            i += 2;
        } else if ((c & 0xF0) == 0xE0 && i + 2 < utf8.size()) {
            code = ((c & 0x0F) << 12) | ((static_cast<unsigned>(utf8[i + 1]) & 0x3F) << 6)
                | (static_cast<unsigned>(utf8[i + 2]) & 0x3F);
            i += 3;
        } else {
            throw "not a character of code page 1251";
        }
        const int byte = byteOf(code);
        if (byte < 0)
            throw "not a character of code page 1251";
        if (out.size == out.bytes.size())
            throw "text too long";
        out.bytes[out.size++] = static_cast<char>(byte);
    }
    return out;
}

} // namespace cp1251
