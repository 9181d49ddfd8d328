// SPDX-FileCopyrightText: 2026 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "partkind.h"

#include "utf8.h"

#include <algorithm>
#include <optional>
#include <string>

namespace compose {

using valuecode::makeDecimal;

// The bounds a series may be asked for. Resistors as the nominal library writes them. Capacitors
// from 0,1 пФ (trimmers and RF parts go below 1 пФ) to 1 Ф (supercapacitors start there and are
// not combined in networks). Coils from 0,1 нГн (chip coils start near 1 нГн) to 10 Гн (mains
// chokes); the default range below is narrower: 1 нГн .. 100 мГн covers the chip, RF and power
// coils sold in E-series, while larger coils are wound to order and not picked from a series.
Decimal seriesLowest(PartKind kind)
{
    switch (kind) {
    case PartKind::Resistor:
        return makeDecimal("1", -2);
    case PartKind::Capacitor:
        return makeDecimal("1", -13);
    case PartKind::Coil:
        return makeDecimal("1", -10);
    }
    return makeDecimal("1", -2);
}

Decimal seriesHighest(PartKind kind)
{
    switch (kind) {
    case PartKind::Resistor:
        return makeDecimal("1", 9);
    case PartKind::Capacitor:
        return makeDecimal("1", 0);
    case PartKind::Coil:
        return makeDecimal("1", 1);
    }
    return makeDecimal("1", 9);
}

Decimal defaultLow(PartKind kind)
{
    switch (kind) {
    case PartKind::Resistor:
        return makeDecimal("1", 0);
    case PartKind::Capacitor:
        return makeDecimal("1", -11);
    case PartKind::Coil:
        return makeDecimal("1", -9);
    }
    return makeDecimal("1", 0);
}

Decimal defaultHigh(PartKind kind)
{
    switch (kind) {
    case PartKind::Resistor:
        return makeDecimal("1", 7);
    case PartKind::Capacitor:
        return makeDecimal("1", -3);
    case PartKind::Coil:
        return makeDecimal("1", -1);
    }
    return makeDecimal("1", 7);
}

std::vector<SeriesName> seriesOffered(PartKind kind)
{
    std::vector<SeriesName> out = {SeriesName::E3, SeriesName::E6, SeriesName::E12, SeriesName::E24};
    if (kind == PartKind::Resistor)
        out.insert(out.end(), {SeriesName::E48, SeriesName::E96, SeriesName::E192});
    return out;
}

namespace {

bool isBlank(char32_t c) { return c == U' ' || c == U'\t' || c == 0xA0 || c == 0x2007 || c == 0x2009 || c == 0x202F; }
bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// Lower case for matching unit words, but the Cyrillic capital М kept: on capacitors it is micro
// (Soviet marking), the small м milli.
std::u32string lowered(std::u32string_view text)
{
    std::u32string out;
    for (char32_t c : text) {
        if (c >= U'A' && c <= U'Z')
            c += 32;
        else if (c >= U'А' && c <= U'Я' && c != U'М')
            c += 32;
        out.push_back(c);
    }
    return out;
}

constexpr int AmbiguousPower = 100;

struct Prefix {
    std::u32string_view text;
    int power;
};

// Letters standing for the decimal mark or after the number, as written (case matters).
constexpr Prefix capacitorLetters[] = {{U"p", -12}, {U"P", -12}, {U"п", -12}, {U"П", -12}, {U"R", -12}, {U"r", -12},
    {U"n", -9}, {U"N", -9}, {U"н", -9}, {U"Н", -9}, {U"u", -6}, {U"U", -6}, {U"µ", -6}, {U"μ", -6}, {U"М", -6},
    {U"F", 0}, {U"Ф", 0}, {U"m", AmbiguousPower}, {U"м", AmbiguousPower}};
constexpr Prefix coilLetters[] = {{U"n", -9}, {U"N", -9}, {U"н", -9}, {U"Н", -9}, {U"R", -6}, {U"r", -6}, {U"u", -6},
    {U"U", -6}, {U"µ", -6}, {U"μ", -6}, {U"m", -3}, {U"м", -3}};
// Unit words after a number, lowered.
constexpr Prefix capacitorWords[]
    = {{U"ф", 0}, {U"f", 0}, {U"пф", -12}, {U"pf", -12}, {U"нф", -9}, {U"nf", -9}, {U"мкф", -6}, {U"мк", -6},
        {U"uf", -6}, {U"µf", -6}, {U"μf", -6}, {U"mfd", -6}, {U"Мф", -6}, {U"мф", -3}, {U"mf", AmbiguousPower}};
constexpr Prefix coilWords[] = {{U"гн", 0}, {U"h", 0}, {U"нгн", -9}, {U"nh", -9}, {U"мкгн", -6}, {U"мк", -6},
    {U"uh", -6}, {U"µh", -6}, {U"μh", -6}, {U"мгн", -3}, {U"mh", -3}};

template <std::size_t N>
std::optional<int> lookUp(const Prefix (&table)[N], std::u32string_view text)
{
    for (const Prefix& p : table)
        if (p.text == text)
            return p.power;
    return std::nullopt;
}

} // namespace

KindValue parseKindValue(PartKind kind, std::string_view utf8)
{
    if (kind == PartKind::Resistor) {
        const valuecode::Parsed p = valuecode::parseValue(utf8);
        switch (p.status) {
        case valuecode::ParseStatus::Ok:
            return {ValueProblem::None, p.value};
        case valuecode::ParseStatus::Empty:
            return {ValueProblem::Empty, {}};
        case valuecode::ParseStatus::NotANumber:
            break;
        }
        return {ValueProblem::NotAValue, {}};
    }
    const auto decoded = valuecode::decodeUtf8(utf8);
    if (!decoded)
        return {ValueProblem::NotAValue, {}};
    std::u32string text;
    for (char32_t c : *decoded)
        if (!isBlank(c))
            text.push_back(c);
    if (text.empty())
        return {ValueProblem::Empty, {}};

    const bool capacitor = kind == PartKind::Capacitor;
    const std::u32string_view bareUnit = capacitor ? U"ф" : U"гн";
    const std::u32string_view bareUnitLatin = capacitor ? U"f" : U"h";
    std::size_t i = 0;
    std::string digits;
    int fraction = 0;
    while (i < text.size() && isDigit(text[i]))
        digits += static_cast<char>(text[i++]);
    bool mark = false;
    if (i < text.size() && (text[i] == U',' || text[i] == U'.')) {
        mark = true;
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            digits += static_cast<char>(text[i++]);
            ++fraction;
        }
    }
    const std::u32string_view rest = std::u32string_view(text).substr(i);
    std::optional<int> power;
    if (rest.empty()) {
        if (!digits.empty())
            return {ValueProblem::NoUnit, {}};
    } else if (const auto word = capacitor ? lookUp(capacitorWords, lowered(rest)) : lookUp(coilWords, lowered(rest));
               word && !digits.empty()) {
        power = word;
    } else if (const auto letter
        = capacitor ? lookUp(capacitorLetters, rest.substr(0, 1)) : lookUp(coilLetters, rest.substr(0, 1))) {
        ++i;
        if (!mark)
            while (i < text.size() && isDigit(text[i])) {
                digits += static_cast<char>(text[i++]);
                ++fraction;
            }
        const std::u32string unit = lowered(std::u32string_view(text).substr(i));
        if (unit.empty() || unit == bareUnit || unit == bareUnitLatin)
            power = letter;
    }
    if (!power || digits.empty())
        return {ValueProblem::NotAValue, {}};
    if (*power == AmbiguousPower)
        return {ValueProblem::Ambiguous, {}};
    return {ValueProblem::None, makeDecimal(digits, *power - fraction)};
}

int unitPowerOf(PartKind kind, const Decimal& value)
{
    if (kind == PartKind::Resistor)
        return valuecode::unitPower(value);
    const long long m = value.isZero() ? 0 : value.magnitude();
    const int lowest = kind == PartKind::Capacitor ? -12 : -9;
    // Capacitors: мкФ from 1 мкФ up to 1 Ф, never мФ.
    if (kind == PartKind::Capacitor && m >= -6)
        return m >= 0 ? 0 : -6;
    if (m >= 0)
        return 0;
    const long long floored = -((-m + 2) / 3 * 3);
    return static_cast<int>(std::max<long long>(floored, lowest));
}

std::string unitNameOf(PartKind kind, int unitPower)
{
    if (kind == PartKind::Resistor)
        return std::string(valuecode::unitName(unitPower));
    const std::string unit = kind == PartKind::Capacitor ? "Ф" : "Гн";
    switch (unitPower) {
    case -12:
        return "п" + unit;
    case -9:
        return "н" + unit;
    case -6:
        return "мк" + unit;
    case -3:
        return "м" + unit;
    }
    return unit;
}

std::string formatKindValue(PartKind kind, const Decimal& value)
{
    const int power = unitPowerOf(kind, value);
    return valuecode::formatNumber(value, power) + " " + unitNameOf(kind, power);
}

namespace {

// The number of value / 10^power with `letter` in the decimal comma's place: "4,7" "4p7",
// "0,47" "p47", "47" "47p", a lone figure with a nought after it ("1n0").
std::string letterForm(const Decimal& value, int power, std::string_view letter)
{
    const std::string number = valuecode::formatNumber(value, power);
    const std::size_t comma = number.find(',');
    if (comma == std::string::npos)
        return number + std::string(letter) + (number.size() == 1 ? "0" : "");
    const std::string whole = number.substr(0, comma);
    return (whole == "0" ? "" : whole) + std::string(letter) + number.substr(comma + 1);
}

// Two figures and the power of ten of the lower one: 47 × 10^3 for 47 000.
std::string twoFigures(const Decimal& value) { return value.figures() == 1 ? value.digits + "0" : value.digits; }

} // namespace

std::string capacitorDigitCode(const Decimal& farads)
{
    if (farads.isZero() || farads.figures() > 2)
        return {};
    const long long pfMagnitude = farads.magnitude() + 12;
    // The third figure: the power of ten of the two figures in pF; 9 is ×0,1 and 8 ×0,01.
    const long long third = pfMagnitude >= 1 ? pfMagnitude - 1 : pfMagnitude == 0 ? 9 : pfMagnitude == -1 ? 8 : -1;
    if (third < 0 || (pfMagnitude >= 1 && third > 6))
        return {};
    return twoFigures(farads) + std::to_string(third);
}

std::string capacitorLetterCode(const Decimal& farads)
{
    if (farads.isZero())
        return {};
    const int power = unitPowerOf(PartKind::Capacitor, farads);
    const char* letters[] = {"p", "n", "µ"};
    const std::string_view letter = power < 0 ? letters[(power + 12) / 3] : "F";
    return letterForm(farads, power, letter);
}

std::string coilCode(const Decimal& henries)
{
    if (henries.isZero() || henries.figures() > 2)
        return {};
    const long long uhMagnitude = henries.magnitude() + 6;
    if (uhMagnitude >= 1) {
        if (uhMagnitude - 1 > 9)
            return {};
        return twoFigures(henries) + std::to_string(uhMagnitude - 1);
    }
    if (uhMagnitude >= -1)
        return letterForm(henries, -6, "R");
    return letterForm(henries, -9, "N");
}

} // namespace compose
