// SPDX-FileCopyrightText: 2026 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "characteristic.h"

#include "decimal.h"
#include "text.h"

#include <array>
#include <span>

namespace markings {

namespace {

struct Letter {
    char32_t letter;
    std::string_view text;
};

constexpr std::array<Letter, 11> Class1Mantissas = {{{U'C', "0,0"}, {U'B', "0,3"}, {U'L', "0,8"}, {U'A', "0,9"},
    {U'M', "1,0"}, {U'P', "1,5"}, {U'R', "2,2"}, {U'S', "3,3"}, {U'T', "4,7"}, {U'V', "5,6"}, {U'U', "7,5"}}};
// The multiplier digit 0…9: −1, −10 … −10000, +1, +10 … +10000.
constexpr std::array<Letter, 7> Class1Tolerances
    = {{{U'G', "30"}, {U'H', "60"}, {U'J', "120"}, {U'K', "250"}, {U'L', "500"}, {U'M', "1000"}, {U'N', "2500"}}};

constexpr std::array<Letter, 3> Class2Low = {{{U'X', "−55"}, {U'Y', "−30"}, {U'Z', "+10"}}};
constexpr std::array<Letter, 7> Class2High
    = {{{U'2', "+45"}, {U'4', "+65"}, {U'5', "+85"}, {U'6', "+105"}, {U'7', "+125"}, {U'8', "+150"}, {U'9', "+200"}}};
constexpr std::array<Letter, 12> Class2Change = {{{U'A', "±1,0 %"}, {U'B', "±1,5 %"}, {U'C', "±2,2 %"},
    {U'D', "±3,3 %"}, {U'E', "±4,7 %"}, {U'F', "±7,5 %"}, {U'P', "±10 %"}, {U'R', "±15 %"}, {U'S', "±22 %"},
    {U'T', "+22/−33 %"}, {U'U', "+22/−56 %"}, {U'V', "+22/−82 %"}}};

struct SovietGroup {
    std::u32string_view name;
    char32_t letter;
    std::string_view colour;
};

constexpr std::array<SovietGroup, 20> SovietGroups = {{{U"П100", U'A', "синий"}, {U"П60", U'G', "синий"},
    {U"П33", U'N', "серый"}, {U"МП0", U'C', "голубой"}, {U"М33", U'H', "голубой"}, {U"М47", U'M', "голубой"},
    {U"М75", U'L', "голубой"}, {U"М150", U'P', "красный"}, {U"М220", U'R', "красный"}, {U"М330", U'S', "красный"},
    {U"М470", U'T', "красный"}, {U"М750", U'V', "красный"}, {U"М1500", U'U', "зелёный"}, {U"М2200", U'K', "зелёный"},
    {U"М3300", U'Y', "зелёный"}, {U"Н10", U'B', "оранжевый"}, {U"Н30", U'D', "оранжевый"}, {U"Н50", U'X', "оранжевый"},
    {U"Н70", U'E', "оранжевый"}, {U"Н90", U'F', "оранжевый"}}};

std::string_view find(std::span<const Letter> table, char32_t c)
{
    for (const Letter& l : table)
        if (l.letter == c)
            return l.text;
    return {};
}

// The coefficient of a class 1 code in ppm/K, as "−750": the mantissa times ±10^n.
std::string class1Coefficient(std::string_view mantissa, char32_t digit)
{
    const int d = static_cast<int>(digit - U'0');
    const bool positive = d >= 5;
    const int power = positive ? d - 5 : d;
    std::string digits;
    for (char c : mantissa)
        if (c != ',')
            digits += c;
    const valuecode::Decimal value = valuecode::makeDecimal(digits, power - 1);
    if (value.isZero())
        return "0";
    return (positive ? "+" : "−") + valuecode::formatNumber(value, 0);
}

// The Latin name of a coefficient: NP0, P100, N750.
std::string latinName(const std::string& ppm)
{
    if (ppm == "0")
        return "NP0";
    std::string name(1, ppm[0] == '+' ? 'P' : 'N');
    name += ppm.substr(ppm[0] == '+' ? 1 : 3);
    return name;
}

std::string sovietText(const SovietGroup& g)
{
    const std::string name = encodeUtf8(g.name);
    std::string out = "группа " + name + ": ";
    if (g.name[0] == U'Н') {
        out += "изменение ёмкости ±" + name.substr(2) + " % в интервале температур";
    } else {
        out += "ТКЕ ";
        if (g.name == U"МП0")
            out += "0";
        else
            out.append(g.name[0] == U'П' ? "+" : "−").append(encodeUtf8(g.name.substr(1)));
        out += " ppm/K";
    }
    out += ", буква ";
    out += encodeUtf8(std::u32string(1, g.letter));
    out += ", корпус ";
    out += g.colour;
    return out;
}

std::u32string upper(std::u32string_view text)
{
    std::u32string out(text);
    for (char32_t& c : out) {
        if (c >= U'a' && c <= U'z')
            c -= 32;
        else if (c >= U'а' && c <= U'я')
            c -= 32;
    }
    return out;
}

} // namespace

std::optional<Characteristic> characteristicOf(std::u32string_view typed)
{
    const std::u32string token = upper(typed);
    for (const SovietGroup& g : SovietGroups)
        if (token == g.name)
            return Characteristic {sovietText(g), "советская группа ТКЕ"};
    if (token == U"NP0" || token == U"NPO")
        return Characteristic {"NP0 = C0G: ТКЕ 0 ± 30 ppm/K", "EIA-198, класс 1"};
    // P100, N750: the coefficient in ppm/K by its sign's letter, in capitals (n47 is 470 pF).
    if (token.size() >= 2 && token.size() <= 5 && (typed[0] == U'P' || typed[0] == U'N')) {
        bool digits = true;
        for (std::size_t i = 1; i < token.size(); ++i)
            digits = digits && isDigit(token[i]);
        if (digits && token[1] != U'0')
            return Characteristic {
                encodeUtf8(token) + ": ТКЕ " + (token[0] == U'P' ? "+" : "−") + encodeUtf8(token.substr(1)) + " ppm/K",
                "обозначение ТКЕ"};
    }
    if (token.size() != 3)
        return std::nullopt;
    // C0G typed with the letter O is still C0G.
    const char32_t digit = token[1] == U'O' ? U'0' : token[1];
    if (!isDigit(digit))
        return std::nullopt;
    const std::string_view mantissa = find(Class1Mantissas, token[0]);
    const std::string_view tolerance = find(Class1Tolerances, token[2]);
    if (!mantissa.empty() && !tolerance.empty()) {
        const std::string ppm = class1Coefficient(mantissa, digit);
        std::string code = encodeUtf8(token);
        code[1] = static_cast<char>(digit);
        return Characteristic {
            code + " = " + latinName(ppm) + ": ТКЕ " + ppm + " ± " + std::string(tolerance) + " ppm/K",
            "EIA-198, класс 1"};
    }
    const std::string_view low = find(Class2Low, token[0]);
    const std::string_view high = find(Class2High, digit);
    const std::string_view change = find(Class2Change, token[2]);
    if (!low.empty() && !high.empty() && !change.empty())
        return Characteristic {encodeUtf8(token) + ": от " + std::string(low) + " до " + std::string(high)
                + " °C ёмкость меняется на " + std::string(change),
            "EIA-198, класс 2"};
    return std::nullopt;
}

std::optional<Characteristic> sovietGroupOfLetter(char32_t letter)
{
    for (const SovietGroup& g : SovietGroups)
        if (g.letter == letter)
            return Characteristic {sovietText(g), "советская группа ТКЕ"};
    return std::nullopt;
}

} // namespace markings
