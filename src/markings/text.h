// SPDX-FileCopyrightText: 2026 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the readers and writers of markings share: UTF-8 to code points and back, and exact values
// moved by powers of ten.

#include "decimal.h"
#include "utf8.h"

#include <optional>
#include <string>
#include <string_view>

namespace markings {

using valuecode::decodeUtf8;
using valuecode::encodeUtf8;

bool isDigit(char32_t c);
bool isBlank(char32_t c);

// The value × 10^power; zero stays zero.
valuecode::Decimal shifted(valuecode::Decimal value, int power);
// The value of "<whole>,<fraction>" × 10^power, from digit strings (either may be empty).
valuecode::Decimal fromDigits(std::u32string_view whole, std::u32string_view fraction, int power);
// -1, 0 or 1 as the value is below, at or above 10^power.
int comparePower(const valuecode::Decimal& value, int power);

} // namespace markings
