// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// An exact non-negative decimal: a string of significant digits and a power of ten. Values are
// never held in binary floating point, so "4,7" is exactly 47 × 10^-1 and comes back as "4,7".

#include <string>
#include <string_view>

namespace valuecode {

struct Decimal {
    std::string digits; // '0'..'9', no leading and no trailing zeros; empty for zero
    int exponent = 0;   // the value is digits × 10^exponent

    bool isZero() const { return digits.empty(); }
    int figures() const { return static_cast<int>(digits.size()); }
    // The power of ten of the leading digit (4,7 кОм: 3); 0 for zero. Wider than the exponent, so
    // that no exponent overflows it.
    long long magnitude() const { return isZero() ? 0 : static_cast<long long>(figures()) + exponent - 1; }

    bool operator==(const Decimal&) const = default;
};

// Strips leading zeros and moves trailing zeros into the exponent.
Decimal makeDecimal(std::string_view digits, int exponent);
// -1, 0 or 1 as a is less than, equal to or greater than b.
int compare(const Decimal& a, const Decimal& b);

// The number of value / 10^unitPower with a decimal comma, no trailing zeros, no grouping. Empty
// where it would need more than MaxWrittenZeros zeros beside its digits: no resistance comes near,
// and such an exponent would only fill the memory with zeros.
inline constexpr long long MaxWrittenZeros = 4096;
std::string formatNumber(const Decimal& value, int unitPower);

// The power of the unit the nominal library would use: the largest of Ом (0), кОм (3), МОм (6)
// and ГОм (9) not above the value; Ом below one ohm.
int unitPower(const Decimal& value);
std::string_view unitName(int unitPower); // UTF-8

// "<number> <unit>" as the nominal library writes a resistance: "4,7 кОм", "0,47 Ом".
std::string formatValue(const Decimal& value);

enum class ParseStatus { Ok, Empty, NotANumber };

struct Parsed {
    ParseStatus status = ParseStatus::Empty;
    Decimal value; // when Ok; may be zero
};

// What people type for a resistance, as UTF-8: "4k7", "4K7", "4,7к", "4.7 кОм", "4,7 kΩ", "4700",
// "4700 Ом", "470R", "0R47", "R47", "4M7", "2,2 МОм", "1G". A decimal comma or point, or one of the
// letters R, k/K/к/К, M/М, G/g/Г/г in its place or after the number; then optionally the unit
// word (Ом, ом, Ohm, Ω) unless the letter was R. Blanks anywhere are ignored. Lower-case m and
// м are refused: they would be milli, not mega.
Parsed parseValue(std::string_view utf8);

} // namespace valuecode
