#pragma once

// The colour vocabulary: the twelve band colour names in their master order, the
// three name tables and the list that each colour box offers in each band-count mode.
// Names are held as cp1251 bytes, converted from readable UTF-8 literals at compile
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

// Master order: the band slot of a colour is its index here plus one.
inline constexpr std::array<ColorName, 12> AllColors = {
    cp1251::colorName(u8"Серебристый"), //  1 silver
    cp1251::colorName(u8"Золотистый"),  //  2 gold
    cp1251::colorName(u8"Чёрный"),      //  3 black
    cp1251::colorName(u8"Коричневый"),  //  4 brown
    cp1251::colorName(u8"Красный"),     //  5 red
    cp1251::colorName(u8"Оранжевый"),   //  6 orange
    cp1251::colorName(u8"Жёлтый"),      //  7 yellow
    cp1251::colorName(u8"Зелёный"),     //  8 green
    cp1251::colorName(u8"Голубой"),     //  9 blue
    cp1251::colorName(u8"Фиолетовый"),  // 10 violet
    cp1251::colorName(u8"Серый"),       // 11 grey
    cp1251::colorName(u8"Белый"),       // 12 white
};

namespace slot {
enum : int {
    Silver = 1, Gold, Black, Brown, Red, Orange, Yellow, Green, Blue, Violet, Grey, White
};
}

constexpr const ColorName& colorOfSlot(int s) { return AllColors[static_cast<std::size_t>(s - 1)]; }

// Slots 3 to 12: the colours that stand for a digit.
inline constexpr std::array<ColorName, 10> DigitColors = {
    colorOfSlot(slot::Black), colorOfSlot(slot::Brown), colorOfSlot(slot::Red),
    colorOfSlot(slot::Orange), colorOfSlot(slot::Yellow), colorOfSlot(slot::Green),
    colorOfSlot(slot::Blue), colorOfSlot(slot::Violet), colorOfSlot(slot::Grey),
    colorOfSlot(slot::White),
};

inline constexpr std::array<ColorName, 8> ToleranceColors = {
    colorOfSlot(slot::Silver), colorOfSlot(slot::Gold), colorOfSlot(slot::Brown),
    colorOfSlot(slot::Red), colorOfSlot(slot::Green), colorOfSlot(slot::Blue),
    colorOfSlot(slot::Violet), colorOfSlot(slot::Grey),
};

// The band-6 list: the temperature-coefficient colours the box offers.
inline constexpr std::array<ColorName, 7> Band6Colors = {
    colorOfSlot(slot::Brown), colorOfSlot(slot::Red), colorOfSlot(slot::Orange),
    colorOfSlot(slot::Yellow), colorOfSlot(slot::Blue), colorOfSlot(slot::Violet),
    colorOfSlot(slot::White),
};

// The band slot (1..12) of a name given as its bytes, or 0 when it is none of the twelve.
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
    return 0;
}

template <std::size_t Capacity>
constexpr int ColorIndex(const ShortString<Capacity>& name)
{
    return colorSlot(name.bytes.data() + 1, name.length());
}

enum class BandMode { Four, Five, Six };

// The list that colour box cb<box> (1..6) offers in the given mode, in slot order.
constexpr std::span<const ColorName> boxColors(int box, BandMode mode)
{
    switch (box) {
    case 1: return std::span<const ColorName>(AllColors).subspan(slot::Brown - 1);
    case 2: return DigitColors;
    case 3: return mode == BandMode::Four ? std::span<const ColorName>(AllColors)
                                          : std::span<const ColorName>(DigitColors);
    case 4: return mode == BandMode::Four ? std::span<const ColorName>(ToleranceColors)
                                          : std::span<const ColorName>(AllColors);
    case 5: return ToleranceColors;
    case 6: return Band6Colors;
    }
    return {};
}
