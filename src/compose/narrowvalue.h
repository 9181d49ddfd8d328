// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Exact values of networks in fixed-width integers, for sets whose parts are counts below 2^45
// (PartTables::narrowCounts): the search tells equal values apart with them many times over, and
// they need no more than a few machine multiplications. Inside the library only.
//
// The value is kept unreduced, num / den, made by the same joins as exactValue: in series
// (xn yd + yn xd) / (xd yd), in parallel xn yn / (xn yd + yn xd), the sum alone where the
// denominators are equal. Every num and den is a polynomial in the parts with non-negative
// coefficients, so it is largest with every part at the largest count C; the largest of all is four
// in parallel: C^4 / 4C^3. Below 2^45 that is under 2^180 and 2^137, within three limbs of 64
// bits, and a cross product n1 d2 within six.

#include "network.h"
#include "tables.h"

#include <cstdint>

namespace compose::narrow {

struct Count {
    std::uint64_t limb[3]; // little-endian
    friend bool operator==(const Count&, const Count&) = default;
};

struct Value {
    Count num, den;
};

Value valueOf(const PartTables& t, const Net& n);
// A divider's ratio lower / (upper + lower), arms of one or two parts: within the same bounds.
Value ratioOf(const PartTables& t, const Net& upper, const Net& lower);
// Exactly, by num × other.den against other.num × den in six limbs: -1, 0, 1 as a < b, a == b, a > b.
int compare(const Value& a, const Value& b);
inline bool equal(const Value& a, const Value& b) { return compare(a, b) == 0; }

} // namespace compose::narrow
