// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The colour vocabulary: the twelve band colours in their master order, each known by its slot,
// with its name, band picture and look; the band count, the colours of a reading, and the list
// of colours each band may hold with each band count. Names are held as cp1251 bytes, converted
// from readable UTF-8 literals at compile time, and compared byte for byte. This header has no Qt
// in it, so the nominal library shares it.

#include "cp1251.h"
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
#define VARNEL_COLOR(id, name, picture, look) id,
#include "colorlist.def"
#undef VARNEL_COLOR
};
} // namespace slot

// The names in master order: the band slot of a colour is its index here plus one.
inline constexpr std::array AllColors = {
#define VARNEL_COLOR(id, name, picture, look) cp1251::colorName(name),
#include "colorlist.def"
#undef VARNEL_COLOR
};

// The band picture of each colour in master order, as the resources name it.
inline constexpr std::array<std::string_view, AllColors.size()> BandPictures = {
#define VARNEL_COLOR(id, name, picture, look) #picture,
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

// The name of a slot, as the colour boxes offer it.
constexpr const ColorName& colorOfSlot(int s) { return AllColors[static_cast<std::size_t>(s - 1)]; }

// A colour's identity is its band slot, 1 to 12: the one check of a slot.
constexpr bool isColorSlot(int s) { return s >= 1 && s <= static_cast<int>(AllColors.size()); }

// The colour of each slot as its band picture shows it (0xRRGGBB), in master order: whatever
// else draws a band takes its colour from here.
inline constexpr std::array<unsigned, AllColors.size()> BandLooks = {
#define VARNEL_COLOR(id, name, picture, look) look,
#include "colorlist.def"
#undef VARNEL_COLOR
};

constexpr unsigned bandLook(int s) { return BandLooks[static_cast<std::size_t>(s - 1)]; }

// How many bands the resistor has: which lists the colour boxes offer, which flag the nominal
// library is given, how many colours a reading holds, which name a saved picture is offered.
enum class BandCount { Four = 4, Five = 5, Six = 6 };

constexpr int bandsIn(BandCount count) { return static_cast<int>(count); }

inline constexpr std::size_t MaxBands = 6;

// The colours of a reading, band by band: the slot of bands 1 to the band count, 0 where no colour
// is chosen and beyond the band count.
using BandSlots = std::array<int, MaxBands>;

// Every band in use holds a colour.
constexpr bool allChosen(BandCount count, const BandSlots& bands)
{
    for (int b = 0; b < bandsIn(count); ++b)
        if (!isColorSlot(bands[static_cast<std::size_t>(b)]))
            return false;
    return true;
}

// The slots in master order, and those that stand for a digit (3 to 12).
inline constexpr std::array<int, 12> AllSlots = {slot::Silver, slot::Gold, slot::Black, slot::Brown, slot::Red,
    slot::Orange, slot::Yellow, slot::Green, slot::Blue, slot::Violet, slot::Grey, slot::White};
static_assert(AllSlots.size() == AllColors.size() && AllSlots.back() == static_cast<int>(AllColors.size()));

inline constexpr std::array<int, 10> DigitSlots = {slot::Black, slot::Brown, slot::Red, slot::Orange, slot::Yellow,
    slot::Green, slot::Blue, slot::Violet, slot::Grey, slot::White};

inline constexpr std::array<int, 8> ToleranceSlots
    = {slot::Silver, slot::Gold, slot::Brown, slot::Red, slot::Green, slot::Blue, slot::Violet, slot::Grey};

// The band-6 list: the temperature-coefficient colours the box offers.
inline constexpr std::array<int, 7> Band6Slots
    = {slot::Brown, slot::Red, slot::Orange, slot::Yellow, slot::Blue, slot::Violet, slot::White};

// Which colours band <band> (1..6) may hold with this band count: the list its box offers, in
// slot order. Every layer asks here.
constexpr std::span<const int> boxSlots(int band, BandCount count)
{
    const std::span<const int> all(AllSlots);
    switch (band) {
    case 1:
        return all.subspan(slot::Brown - 1);
    case 2:
        return DigitSlots;
    case 3:
        return count == BandCount::Four ? all : std::span<const int>(DigitSlots);
    case 4:
        return count == BandCount::Four ? std::span<const int>(ToleranceSlots) : all;
    case 5:
        return ToleranceSlots;
    case 6:
        return Band6Slots;
    }
    return {};
}

constexpr bool boxOffers(int band, BandCount count, int s)
{
    for (int offered : boxSlots(band, count))
        if (offered == s)
            return true;
    return false;
}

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
constexpr int slotOfName(const ShortString<Capacity>& name)
{
    return colorSlot(name.bytes.data() + 1, name.length());
}
