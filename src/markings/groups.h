// SPDX-FileCopyrightText: 2026 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the readers of the groups of a label share: what one group tells, and the reader of a group
// for each kind of part. A label is split into groups at blanks (read.cpp); each reader gives every
// way the group may read.

#include "decimal.h"
#include "markings.h"
#include "text.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace markings {

struct ToleranceLetter;

using Text = std::u32string;
using TextView = std::u32string_view;

// What one group of a label tells; the groups of a label are joined into a reading.
struct Part {
    Part() = default;
    Part(std::optional<Decimal> v, std::string tol, std::string volts, std::string c, std::string w,
        std::string warn = {}, bool s = true)
        : value(std::move(v))
        , tolerance(std::move(tol))
        , voltage(std::move(volts))
        , characteristic(std::move(c))
        , why(std::move(w))
        , warning(std::move(warn))
        , standard(s)
    {
    }
    std::optional<Decimal> value;
    std::string tolerance, voltage, characteristic, why, warning;
    bool standard = true;
};

// A letter standing for the decimal comma and the power of ten of the unit: 4n7, 4K7.
struct MarkLetter {
    char32_t letter;
    int power;
    std::string_view why;
    bool standard;
};

// A unit written after the figures, in lower case where its case does not matter.
struct UnitWord {
    std::u32string_view word;
    int power;
};

// Where the figures from i end.
inline std::size_t digitsFrom(TextView t, std::size_t i)
{
    while (i < t.size() && isDigit(t[i]))
        ++i;
    return i;
}

// Adds a reason to a reading's word, once.
inline void join(std::string& why, std::string_view more)
{
    if (more.empty() || why.find(more) != std::string::npos)
        return;
    if (!why.empty())
        why += "; ";
    why += more;
}

inline char32_t lower(char32_t c)
{
    if ((c >= U'A' && c <= U'Z') || (c >= U'А' && c <= U'Я'))
        return c + 32;
    return c;
}

inline bool sameWord(TextView typed, TextView word)
{
    if (typed.size() != word.size())
        return false;
    // "MF" is upper-case only: "mF" would be milli. A prefix alone is lower-case only: "103N" is 10 nF ±30 %.
    const bool exact = word == U"MF" || (word.size() == 1 && word != U"f" && word != U"ф");
    for (std::size_t i = 0; i < typed.size(); ++i)
        if ((exact ? typed[i] : lower(typed[i])) != word[i])
            return false;
    return true;
}

std::vector<Part> capacitorParts(TextView group);
std::vector<Part> coilParts(TextView group);
std::vector<Part> resistorParts(TextView group);

// Whether a group is a unit alone ("µF", "мкГн"), which belongs to the figures before it.
bool isCapacitorUnit(TextView group);
bool isCoilUnit(TextView group);

// The letter code of a resistor with its tolerance letter, if any: "4K7", "4К7И", "R47", "1M0F".
struct LetterCodeRead {
    Decimal value;
    const MarkLetter* mark;
    const ToleranceLetter* tolerance;
};
std::optional<LetterCodeRead> letterCodeOf(TextView group);

} // namespace markings
