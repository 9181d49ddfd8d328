// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The colour vocabulary: the twelve band colour names in their master order with their band
// pictures, the three name tables and the list that each colour box offers in each band-count
// mode. Names are held as cp1251 bytes, converted from readable UTF-8 literals at compile
// time, and compared byte for byte. This header has no Qt in it, so the nominal
// library shares it.

#include "cp1251literal.h"
#include "shortstring.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

using ColorName = ShortString<12>; // an entry of the name tables
using BandName = ShortString<255>; // a band's name as a box gives it

namespace cp1251 {

consteval ColorName colorName(std::u8string_view utf8)
{
    const Literal text = literal(utf8);
    if (text.size > 12)
        throw "a colour name has at most 12 characters";
    ColorName name;
    name.bytes[0] = static_cast<unsigned char>(text.size);
    for (std::size_t i = 0; i < text.size; ++i)
        name.bytes[i + 1] = static_cast<unsigned char>(text.bytes[i]);
    return name;
}

} // namespace cp1251

// The master order and the picture of each colour come from colorlist.def, one line a colour.
namespace slot {
enum : int {
    NotAColor, // what colorSlot gives for a name that is none of the twelve
#define VARNEL_COLOR(id, name, picture) id,
#include "colorlist.def"
#undef VARNEL_COLOR
};
} // namespace slot

// The names in master order: the band slot of a colour is its index here plus one.
inline constexpr std::array AllColors = {
#define VARNEL_COLOR(id, name, picture) cp1251::colorName(name),
#include "colorlist.def"
#undef VARNEL_COLOR
};

// The band picture of each colour in master order, as the resources name it.
inline constexpr std::array<std::string_view, AllColors.size()> BandPictures = {
#define VARNEL_COLOR(id, name, picture) #picture,
#include "colorlist.def"
#undef VARNEL_COLOR
};

// Whether a table keyed by slot (a field of each row) has one row for each colour, in the
// master order; the tables of what the colours mean and look like are checked with it.
template <typename Table, typename Row>
consteval bool oneRowPerColor(const Table& rows, int Row::*slotOf)
{
    if (rows.size() != AllColors.size())
        return false;
    int expected = slot::NotAColor;
    for (const Row& row : rows)
        if (row.*slotOf != ++expected)
            return false;
    return true;
}

constexpr const ColorName& colorOfSlot(int s) { return AllColors[static_cast<std::size_t>(s - 1)]; }

// Slots 3 to 12: the colours that stand for a digit.
inline constexpr std::array<ColorName, 10> DigitColors = {
    colorOfSlot(slot::Black),
    colorOfSlot(slot::Brown),
    colorOfSlot(slot::Red),
    colorOfSlot(slot::Orange),
    colorOfSlot(slot::Yellow),
    colorOfSlot(slot::Green),
    colorOfSlot(slot::Blue),
    colorOfSlot(slot::Violet),
    colorOfSlot(slot::Grey),
    colorOfSlot(slot::White),
};

inline constexpr std::array<ColorName, 8> ToleranceColors = {
    colorOfSlot(slot::Silver),
    colorOfSlot(slot::Gold),
    colorOfSlot(slot::Brown),
    colorOfSlot(slot::Red),
    colorOfSlot(slot::Green),
    colorOfSlot(slot::Blue),
    colorOfSlot(slot::Violet),
    colorOfSlot(slot::Grey),
};

// The band-6 list: the temperature-coefficient colours the box offers.
inline constexpr std::array<ColorName, 7> Band6Colors = {
    colorOfSlot(slot::Brown),
    colorOfSlot(slot::Red),
    colorOfSlot(slot::Orange),
    colorOfSlot(slot::Yellow),
    colorOfSlot(slot::Blue),
    colorOfSlot(slot::Violet),
    colorOfSlot(slot::White),
};

// The band slot (1..12) of a name given as its bytes, or NotAColor (0) when it is none of the twelve.
// Equal means the same length and the same bytes: no case folding, no trimming.
constexpr int colorSlot(const unsigned char* text, std::size_t length)
{
    for (std::size_t s = 0; s < AllColors.size(); ++s) {
        const ColorName& name = AllColors[s];
        if (name.length() != length)
            continue;
        bool same = true;
        for (std::size_t i = 0; i < length && same; ++i)
            same = name.bytes[i + 1] == text[i];
        if (same)
            return static_cast<int>(s + 1);
    }
    return slot::NotAColor;
}

template <std::size_t Capacity>
constexpr int ColorIndex(const ShortString<Capacity>& name)
{
    return colorSlot(name.bytes.data() + 1, name.length());
}

// How many bands the resistor has: which lists the colour boxes offer, which flag the nominal
// library is given, how many colours a reading holds.
enum class BandCount { Four = 4, Five = 5, Six = 6 };

constexpr int bandsIn(BandCount count) { return static_cast<int>(count); }

// The list that colour box <box> (1..6) offers with this band count, in slot order.
constexpr std::span<const ColorName> boxColors(int box, BandCount mode)
{
    switch (box) {
    case 1:
        return std::span<const ColorName>(AllColors).subspan(slot::Brown - 1);
    case 2:
        return DigitColors;
    case 3:
        return mode == BandCount::Four ? std::span<const ColorName>(AllColors)
                                       : std::span<const ColorName>(DigitColors);
    case 4:
        return mode == BandCount::Four ? std::span<const ColorName>(ToleranceColors)
                                       : std::span<const ColorName>(AllColors);
    case 5:
        return ToleranceColors;
    case 6:
        return Band6Colors;
    }
    return {};
}
