// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "decimal.h"

#include "utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace valuecode {

Decimal makeDecimal(std::string_view digits, int exponent)
{
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = digits.find_last_not_of('0');
    Decimal d;
    d.digits = std::string(digits.substr(first, last - first + 1));
    d.exponent = exponent + static_cast<int>(digits.size() - 1 - last);
    return d;
}

int compare(const Decimal& a, const Decimal& b)
{
    if (a.isZero() || b.isZero())
        return a.isZero() == b.isZero() ? 0 : (a.isZero() ? -1 : 1);
    if (a.magnitude() != b.magnitude())
        return a.magnitude() < b.magnitude() ? -1 : 1;
    // Same leading power: the digit strings compare as fractions, the shorter padded with zeros.
    const int c = a.digits.compare(b.digits);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::string formatNumber(const Decimal& value, int unitPower)
{
    if (value.isZero())
        return "0";
    const long long shift = static_cast<long long>(value.exponent) - unitPower;
    const long long whole = static_cast<long long>(value.digits.size()) + shift;
    if (shift > MaxWrittenZeros || whole < -MaxWrittenZeros)
        return {};
    std::string out;
    if (shift >= 0) {
        out = value.digits;
        out.append(static_cast<std::size_t>(shift), '0');
        return out;
    }
    if (whole > 0) {
        out = value.digits.substr(0, static_cast<std::size_t>(whole));
        out += ',';
        out += value.digits.substr(static_cast<std::size_t>(whole));
    } else {
        out = "0,";
        out.append(static_cast<std::size_t>(-whole), '0');
        out += value.digits;
    }
    return out;
}

int unitPower(const Decimal& value)
{
    const long long m = value.magnitude();
    if (value.isZero() || m < 3)
        return 0;
    return static_cast<int>(std::min(m / 3 * 3, 9LL));
}

std::string_view unitName(int power)
{
    switch (power) {
    case 3:
        return "кОм";
    case 6:
        return "МОм";
    case 9:
        return "ГОм";
    }
    return "Ом";
}

std::string formatValue(const Decimal& value)
{
    const int power = unitPower(value);
    std::string out = formatNumber(value, power);
    out += ' ';
    out += unitName(power);
    return out;
}

namespace {

bool isBlank(char32_t c) { return c == U' ' || c == U'\t' || c == 0xA0 || c == 0x2007 || c == 0x2009 || c == 0x202F; }

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// The power of ten of a letter that stands for a decimal mark or a unit prefix; -1 for none.
int letterPower(char32_t c)
{
    switch (c) {
    case U'R':
    case U'r':
        return 0;
    case U'k':
    case U'K':
    case U'к':
    case U'К':
        return 3;
    case U'M':
    case U'М':
        return 6;
    case U'G':
    case U'g':
    case U'Г':
    case U'г':
        return 9;
    }
    return -1;
}

char32_t lower(char32_t c)
{
    if (c >= U'A' && c <= U'Z')
        return c + 32;
    if (c >= U'А' && c <= U'Я')
        return c + 32;
    return c;
}

// Whether text from position i to the end is one unit word.
bool isUnitWord(const std::vector<char32_t>& text, std::size_t i)
{
    std::u32string rest;
    for (; i < text.size(); ++i)
        rest += lower(text[i]);
    return rest == U"ом" || rest == U"ohm" || rest == U"Ω" || rest == U"\u2126";
}

} // namespace

Parsed parseValue(std::string_view utf8)
{
    const auto decoded = decodeUtf8(utf8);
    if (!decoded)
        return {ParseStatus::NotANumber, {}};
    std::vector<char32_t> text;
    for (char32_t c : *decoded)
        if (!isBlank(c))
            text.push_back(c);
    if (text.empty())
        return {ParseStatus::Empty, {}};

    const Parsed notANumber {ParseStatus::NotANumber, {}};
    std::size_t i = 0;
    std::string digits;
    std::size_t fraction = 0;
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
    int power = 0;
    bool unitAllowed = true;
    if (i < text.size() && letterPower(text[i]) >= 0) {
        power = letterPower(text[i]);
        unitAllowed = power != 0;
        ++i;
        if (!mark) {
            while (i < text.size() && isDigit(text[i])) {
                digits += static_cast<char>(text[i++]);
                ++fraction;
            }
        }
    }
    if (digits.empty())
        return notANumber;
    if (i < text.size() && !(unitAllowed && isUnitWord(text, i)))
        return notANumber;
    return {ParseStatus::Ok, makeDecimal(digits, power - static_cast<int>(fraction))};
}

} // namespace valuecode
