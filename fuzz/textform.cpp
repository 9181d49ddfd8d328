// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "textform.h"

#include "cp1251.h"

#include <cstddef>
#include <string>
#include <vector>

namespace {

constexpr auto WrongBandCount = cp1251::literal(u8"Неверное число полос");
constexpr auto ChooseColor = cp1251::literal(u8"Выберите цвет полосы ");
constexpr auto WrongColor = cp1251::literal(u8"Неверный цвет полосы ");
constexpr auto Ohm = cp1251::literal(u8"Ом");
constexpr auto KiloOhm = cp1251::literal(u8"кОм");
constexpr auto MegaOhm = cp1251::literal(u8"МОм");
constexpr auto GigaOhm = cp1251::literal(u8"ГОм");

bool matches(std::string_view text, std::string_view full, bool mayBeCut)
{
    return mayBeCut ? full.starts_with(text) : text == full;
}

bool matchesAny(std::string_view text, const std::vector<std::string>& fulls, bool mayBeCut)
{
    for (const std::string& full : fulls) {
        if (matches(text, full, mayBeCut))
            return true;
    }
    return false;
}

std::vector<std::string> bandProblemTexts()
{
    std::vector<std::string> texts;
    for (std::string_view start : {ChooseColor.view(), WrongColor.view()}) {
        for (char band = '1'; band <= '6'; ++band)
            texts.push_back(std::string(start) + band);
    }
    return texts;
}

// What follows the number: " <unit> <tolerance>% " and, with six bands, "<coefficient> ppm/K".
// Values under one ohm only come in ohms.
std::vector<std::string> valueTails(bool underOneOhm)
{
    std::vector<std::string_view> units = {Ohm.view()};
    if (!underOneOhm)
        units.insert(units.end(), {KiloOhm.view(), MegaOhm.view(), GigaOhm.view()});
    std::vector<std::string> tails;
    for (std::string_view unit : units) {
        for (std::string_view tolerance : {"10", "5", "1", "2", "0,05", "0,02", "0,5", "0,25", "0,1", "0,01"}) {
            const std::string tail = " " + std::string(unit) + " " + std::string(tolerance) + "% ";
            tails.push_back(tail);
            for (std::string_view coefficient : {"250", "100", "50", "15", "25", "20", "10", "5", "1"})
                tails.push_back(tail + std::string(coefficient) + " ppm/K");
        }
    }
    return tails;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A number as the library writes it, or when cut, the start of one: no leading zeros, a decimal
// comma with at most two digits after it, at most three significant digits.
bool isNumber(std::string_view number, bool complete)
{
    if (number.empty())
        return !complete;
    if (!isDigit(number[0]))
        return false;
    if (number[0] == '0' && number.size() > 1 && number[1] != ',')
        return false;
    const std::size_t comma = number.find(',');
    const std::string_view whole = number.substr(0, comma);
    const std::string_view fraction = comma == std::string_view::npos ? std::string_view() : number.substr(comma + 1);
    if (fraction.find(',') != std::string_view::npos || fraction.size() > 2 || whole.size() > 3)
        return false;
    std::size_t significant = 0;
    for (char c : number) {
        if (c != ',' && (significant > 0 || c != '0'))
            ++significant;
    }
    if (significant > 3)
        return false;
    if (complete && comma != std::string_view::npos && (fraction.empty() || fraction.back() == '0'))
        return false;
    return true;
}

bool isValueText(std::string_view text, bool mayBeCut)
{
    std::size_t end = 0;
    while (end < text.size() && (isDigit(text[end]) || text[end] == ','))
        ++end;
    const std::string_view number = text.substr(0, end);
    const std::string_view tail = text.substr(end);
    if (tail.empty())
        return mayBeCut && isNumber(number, false);
    if (!isNumber(number, true))
        return false;
    static const std::vector<std::string> tailsUnderOneOhm = valueTails(true);
    static const std::vector<std::string> tails = valueTails(false);
    return matchesAny(tail, number[0] == '0' ? tailsUnderOneOhm : tails, mayBeCut);
}

} // namespace

bool isNominalText(std::string_view text, bool flagsValid, bool mayBeCut)
{
    if (!flagsValid)
        return matches(text, WrongBandCount.view(), mayBeCut);
    static const std::vector<std::string> problems = bandProblemTexts();
    return matchesAny(text, problems, mayBeCut) || isValueText(text, mayBeCut);
}
