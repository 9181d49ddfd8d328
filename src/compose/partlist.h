// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The user's own parts, typed, pasted or read from a UTF-8 text file.

#include "decimal.h"

#include <string>
#include <string_view>
#include <vector>

namespace compose {
using valuecode::Decimal;

struct ListProblem {
    int line;          // 1-based
    std::string entry; // the entry as written
};

struct PartList {
    std::vector<Decimal> values;       // ascending, duplicates merged, zero refused
    std::vector<ListProblem> problems; // entries that are not values; the others are kept
    std::string message;               // one plain Russian line when problems or empty, else empty
};

// Entries are separated by commas, semicolons, blanks, tabs and line breaks; a comma between two
// digits is a decimal comma ("4,7 кОм"), and a unit word after a number belongs to it ("4,7 кОм").
PartList readPartList(std::string_view utf8);
// One value a line, as formatValue writes it.
std::string writePartList(const std::vector<Decimal>& values);

} // namespace compose
