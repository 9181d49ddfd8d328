// SPDX-FileCopyrightText: 2026 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "letters.h"

#include <array>

namespace markings {

using valuecode::Decimal;
using valuecode::makeDecimal;

namespace {

// Below 10 pF a capacitor's tolerance is in pF; coils' C, S and D are in nH.
constexpr std::array<ToleranceLetter, 16> Tolerances = {{
    {'B', U'Ж', "±0,1 %", "±0,1 пФ", "", 10},
    {'C', U'У', "", "±0,25 пФ", "±0,2 нГн", 25},
    {'D', U'Д', "", "±0,5 пФ", "±0,5 нГн", 50},
    {'E', 0, "±0,5 %", "±0,5 %", "", 0},
    {'F', U'Р', "±1 %", "±1 пФ", "±1 %", 100},
    {'G', U'Л', "±2 %", "±2 пФ", "±2 %", 200},
    {'H', 0, "±3 %", "±3 %", "±3 %", 0},
    {'J', U'И', "±5 %", "±5 %", "±5 %", 500},
    {'K', U'С', "±10 %", "±10 %", "±10 %", 1000},
    {'L', 0, "±15 %", "±15 %", "±15 %", 0},
    {'M', U'В', "±20 %", "±20 %", "±20 %", 2000},
    {'N', U'Ф', "±30 %", "±30 %", "±30 %", 0},
    {'P', 0, "+100/−0 %", "+100/−0 %", "", 0},
    {'S', 0, "", "", "±0,3 нГн", 0},
    {'V', 0, "", "", "±25 %", 0},
    {'Z', 0, "+80/−20 %", "+80/−20 %", "", 0},
}};

// The figures carry no comma; the function that reads a table places it. "25" is 2,5 V for the
// tantalum letter e, but 2,5 times a power of ten for the EIA letter E.
struct LetterValue {
    char32_t letter;
    std::string_view mantissa;
};

// B and F have three figures and the others two, so the scaling must count them. N and U share 75,
// so a search by voltage can find two letters.
constexpr std::array<LetterValue, 17> EiaLetters = {{{U'A', "10"}, {U'B', "125"}, {U'C', "16"}, {U'D', "20"},
    {U'E', "25"}, {U'F', "315"}, {U'G', "40"}, {U'H', "50"}, {U'J', "63"}, {U'K', "80"}, {U'V', "35"}, {U'W', "45"},
    {U'Z', "18"}, {U'Q', "11"}, {U'P', "22"}, {U'N', "75"}, {U'U', "75"}}};

// In tenths of a volt.
constexpr std::array<LetterValue, 10> TantalumLetters = {{{U'e', "25"}, {U'G', "40"}, {U'J', "63"}, {U'A', "100"},
    {U'C', "160"}, {U'D', "200"}, {U'E', "250"}, {U'V', "350"}, {U'H', "500"}, {U'T', "500"}}};

// Case is part of the key: A is 1,0 and a is 2,5. No mantissa occurs twice, so smdLetter and
// smdMantissa undo each other; a repeated one would break that.
constexpr std::array<LetterValue, 33> SmdLetters = {{{U'A', "10"}, {U'B', "11"}, {U'C', "12"}, {U'D', "13"},
    {U'E', "15"}, {U'F', "16"}, {U'G', "18"}, {U'H', "20"}, {U'J', "22"}, {U'K', "24"}, {U'L', "27"}, {U'M', "30"},
    {U'N', "33"}, {U'P', "36"}, {U'Q', "39"}, {U'R', "43"}, {U'S', "47"}, {U'T', "51"}, {U'U', "56"}, {U'V', "62"},
    {U'W', "68"}, {U'X', "75"}, {U'Y', "82"}, {U'Z', "91"}, {U'a', "25"}, {U'b', "35"}, {U'd', "40"}, {U'e', "45"},
    {U'f', "50"}, {U'm', "60"}, {U'n', "70"}, {U't', "80"}, {U'y', "90"}}};

// Mantissas are written with one figure after the comma (EIA's 3,15 with two).
Decimal mantissaOf(std::string_view digits) { return makeDecimal(digits, 1 - static_cast<int>(digits.size())); }

} // namespace

std::span<const ToleranceLetter> toleranceLetters() { return Tolerances; }

// Returns a pointer into the constant table, so it stays valid and must not be freed. The test for
// 0 keeps a zero character from matching the rows that have no Cyrillic form.
const ToleranceLetter* toleranceLetter(char32_t c)
{
    for (const ToleranceLetter& t : toleranceLetters())
        if (static_cast<char32_t>(t.latin) == c || (t.cyrillic != 0 && t.cyrillic == c))
            return &t;
    return nullptr;
}

// The digit is the power of ten for a mantissa from 1 to 10, and the length of the text corrects
// for its missing comma. 2A is 10 × 10^(2+1−2) = 100 V; 1B is 125 × 10^(1+1−3) = 12,5 V.
std::optional<Decimal> eiaVoltage(char32_t digit, char32_t letter, bool& standard)
{
    if (digit < U'0' || digit > U'4')
        return std::nullopt;
    for (const LetterValue& l : EiaLetters) {
        if (l.letter == letter) {
            // Set only when a letter matches; after a failure the flag still holds what the caller
            // put there.
            standard = letter != U'N' && letter != U'U';
            return valuecode::makeDecimal(
                std::string(l.mantissa), static_cast<int>(digit - U'0') + 1 - static_cast<int>(l.mantissa.size()));
        }
    }
    return std::nullopt;
}

// Runs eiaVoltage over every digit and letter instead of keeping a second table, so both
// directions agree. 75 V gives 1N and 1U; a voltage that no pair hits exactly gives an empty list.
std::vector<VoltageCode> eiaCodes(const Decimal& volts)
{
    std::vector<VoltageCode> out;
    for (char32_t digit = U'0'; digit <= U'4'; ++digit) {
        for (const LetterValue& l : EiaLetters) {
            bool standard = true;
            const auto v = eiaVoltage(digit, l.letter, standard);
            if (v && *v == volts)
                out.push_back({std::string {static_cast<char>(digit), static_cast<char>(l.letter)}, standard});
        }
    }
    return out;
}

// Case matters: e is 25 × 10^-1 = 2,5 V, while E is 250 × 10^-1 = 25 V.
std::optional<Decimal> tantalumVoltage(char32_t letter)
{
    for (const LetterValue& l : TantalumLetters)
        if (l.letter == letter)
            return makeDecimal(l.mantissa, -1);
    return std::nullopt;
}

// The first match in table order wins: 50 V gives H, although T reads as 50 V too.
char32_t tantalumLetter(const Decimal& volts)
{
    for (const LetterValue& l : TantalumLetters)
        if (makeDecimal(l.mantissa, -1) == volts)
            return l.letter;
    return 0;
}

std::optional<Decimal> smdMantissa(char32_t letter)
{
    for (const LetterValue& l : SmdLetters)
        if (l.letter == letter)
            return mantissaOf(l.mantissa);
    return std::nullopt;
}

// The mantissa must already be scaled to the table's range, 1,0 to 9,1: 4,7 gives S, while 47
// gives 0.
char32_t smdLetter(const Decimal& mantissa)
{
    for (const LetterValue& l : SmdLetters)
        if (mantissaOf(l.mantissa) == mantissa)
            return l.letter;
    return 0;
}

} // namespace markings
