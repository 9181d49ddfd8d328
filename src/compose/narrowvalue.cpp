// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "narrowvalue.h"

namespace compose::narrow {

namespace {

// Computes network values as unreduced fractions of 192-bit counts, with 128-bit intermediates to
// catch the carries. valueOf() takes each part as a count over one and folds them through sum()
// and reciprocalSum(); ratioOf() combines two such values, and compare() orders them exactly.
// add() and mul() drop whatever passes the third limb, so callers must keep to the header's bound
// on the parts.
__extension__ typedef unsigned __int128 u128;

Count of(std::uint64_t v) { return {{v, 0, 0}}; }

Count add(const Count& a, const Count& b)
{
    Count out {};
    u128 carry = 0;
    for (int i = 0; i < 3; ++i) {
        const u128 s = static_cast<u128>(a.limb[i]) + b.limb[i] + carry;
        out.limb[i] = static_cast<std::uint64_t>(s);
        carry = s >> 64;
    }
    return out;
}

// The product's low three limbs: the bounds in the header keep every product made within them.
Count mul(const Count& a, const Count& b)
{
    Count out {};
    for (int i = 0; i < 3; ++i) {
        std::uint64_t carry = 0;
        for (int j = 0; i + j < 3; ++j) {
            // The largest case, (2^64 - 1)^2 plus two terms of 2^64 - 1, is exactly 2^128 - 1, so
            // t cannot overflow.
            const u128 t = static_cast<u128>(a.limb[i]) * b.limb[j] + out.limb[i + j] + carry;
            out.limb[i + j] = static_cast<std::uint64_t>(t);
            carry = static_cast<std::uint64_t>(t >> 64);
        }
    }
    return out;
}

void wideMul(const Count& a, const Count& b, std::uint64_t (&out)[6])
{
    for (std::uint64_t& l : out)
        l = 0;
    for (int i = 0; i < 3; ++i) {
        std::uint64_t carry = 0;
        for (int j = 0; j < 3; ++j) {
            const u128 t = static_cast<u128>(a.limb[i]) * b.limb[j] + out[i + j] + carry;
            out[i + j] = static_cast<std::uint64_t>(t);
            carry = static_cast<std::uint64_t>(t >> 64);
        }
        // No earlier row has reached this limb, so the carry is stored, not added.
        out[i + 3] = carry;
    }
}

Value sum(const Value& x, const Value& y)
{
    // Keeps the denominator at 1 for parts in series, which keeps the numbers small and lets
    // compare() take its short way.
    if (x.den == y.den)
        return {add(x.num, y.num), x.den};
    return {add(mul(x.num, y.den), mul(y.num, x.den)), mul(x.den, y.den)};
}

Value reciprocalSum(const Value& x, const Value& y)
{
    if (x.den == y.den)
        return {mul(x.num, y.num), mul(add(x.num, y.num), x.den)};
    return {mul(x.num, y.num), add(mul(x.num, y.den), mul(y.num, x.den))};
}

} // namespace

Value valueOf(const PartTables& t, const Net& n)
{
    return joinedValueInOnePass<Value>(
        n,
        [&](int i) {
            return Value {of(t.narrowCounts[n.part[static_cast<std::size_t>(i)]]), of(1)};
        },
        [](const Value& x, const Value& y) { return sum(x, y); },
        [](const Value& x, const Value& y) { return reciprocalSum(x, y); });
}

Value ratioOf(const PartTables& t, const Net& upper, const Net& lower)
{
    const Value u = valueOf(t, upper), l = valueOf(t, lower);
    // Lower / (upper + lower) with both fractions multiplied by l.den × u.den. Single parts of 3
    // above and 1 below give 1 / (1 + 3).
    const Count lowerPart = mul(l.num, u.den);
    return {lowerPart, add(lowerPart, mul(u.num, l.den))};
}

int compare(const Value& a, const Value& b)
{
    // One denominator (every network of parts in series alone, and many ties of one shape): the
    // numerators tell.
    if (a.den == b.den) {
        for (int i = 3; i-- > 0;)
            if (a.num.limb[i] != b.num.limb[i])
                return a.num.limb[i] < b.num.limb[i] ? -1 : 1;
        return 0;
    }
    // A cross product can pass three limbs, so mul() would cut it and could report different
    // values as equal.
    std::uint64_t x[6], y[6];
    wideMul(a.num, b.den, x);
    wideMul(b.num, a.den, y);
    for (int i = 6; i-- > 0;)
        if (x[i] != y[i])
            return x[i] < y[i] ? -1 : 1;
    return 0;
}

} // namespace compose::narrow
