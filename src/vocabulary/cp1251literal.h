// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Fixed texts written as readable UTF-8 literals and turned into cp1251 bytes at compile
// time. Qt-free, so the nominal library shares it.

#include <array>
#include <cstddef>
#include <string_view>

namespace cp1251 {

struct Literal {
    std::array<char, 48> bytes {};
    std::size_t size = 0;

    constexpr std::string_view view() const { return {bytes.data(), size}; }
};

// Accepts ASCII and the Russian alphabet ("А".."я" become 0xC0..0xFF, "Ё" 0xA8, "ё" 0xB8);
// anything else does not compile.
consteval Literal literal(std::u8string_view utf8)
{
    Literal out;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned c = utf8[i];
        unsigned code;
        if (c < 0x80) {
            code = c;
            i += 1;
        } else if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
            code = ((c & 0x1F) << 6) | (static_cast<unsigned>(utf8[i + 1]) & 0x3F);
            i += 2;
        } else {
            throw "only ASCII and Cyrillic letters are allowed";
        }
        unsigned char byte;
        if (code < 0x80)
            byte = static_cast<unsigned char>(code);
        else if (code >= 0x410 && code <= 0x44F)
            byte = static_cast<unsigned char>(code - 0x410 + 0xC0);
        else if (code == 0x401)
            byte = 0xA8;
        else if (code == 0x451)
            byte = 0xB8;
        else
            throw "only ASCII and Cyrillic letters are allowed";
        if (out.size == out.bytes.size())
            throw "text too long";
        out.bytes[out.size++] = static_cast<char>(byte);
    }
    return out;
}

} // namespace cp1251
