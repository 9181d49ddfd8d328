// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The user's own parts, typed, pasted or read from a UTF-8 text file.

#include "decimal.h"
#include "partkind.h"

#include <string>
#include <string_view>
#include <vector>

namespace compose {
using valuecode::Decimal;

struct ListProblem {
    int line;                                   // 1-based
    std::string entry;                          // the entry as written
    ValueProblem why = ValueProblem::NotAValue; // NotAValue also for a zero
};

// The window words the problems (answertext::listMessage).
struct PartList {
    std::vector<Decimal> values;       // ascending, duplicates merged, zero refused
    std::vector<ListProblem> problems; // entries that are not values; the others are kept
};

// Entries are separated by commas, semicolons, blanks, tabs and line breaks; a comma between two
// digits is a decimal comma ("4,7 кОм"), and a unit word after a number belongs to it ("4,7 кОм",
// "100 нФ"). Each entry is a value of the kind (parseKindValue).
PartList readPartList(std::string_view utf8, PartKind kind = PartKind::Resistor);
// One value a line, as formatKindValue writes it.
std::string writePartList(const std::vector<Decimal>& values, PartKind kind = PartKind::Resistor);

} // namespace compose
