// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exact.h"

#include <algorithm>
#include <cmath>

namespace compose::exact {

// Implements unsigned integers of any width in 32-bit limbs, least significant first, and ratios
// of them that are never reduced. Operations leave no high zero limbs, because compare() goes by
// the limb count first and isZero() by emptiness. Decimals enter through scaled() as whole counts
// of a power of ten, are joined by sum() and reciprocalSum(), and leave through round(), which
// divides once and hands the digits to makeDecimal(). Doubles serve only to estimate the leading
// figure there.
Big::Big(std::uint64_t v)
{
    while (v != 0) {
        limbs_.push_back(static_cast<std::uint32_t>(v));
        v >>= 32;
    }
}

void Big::trim()
{
    while (!limbs_.empty() && limbs_.back() == 0)
        limbs_.pop_back();
}

// Each step multiplies by ten and adds the next digit: "47" goes 0, 4, 47. The characters must be
// '0' to '9', as nothing here checks them.
Big Big::fromDigits(const std::string& digits)
{
    Big out;
    for (char c : digits)
        out.mulSmall(10).addSmall(static_cast<std::uint32_t>(c - '0'));
    return out;
}

// 10^9 is the largest power of ten that fits a 32-bit factor, so pow10(20) takes two steps of 10^9
// and two of 10. Zero or a negative n gives 1.
Big Big::pow10(int n)
{
    Big out(1);
    for (; n >= 9; n -= 9)
        out.mulSmall(1000000000u);
    for (; n > 0; --n)
        out.mulSmall(10);
    return out;
}

// Rounded at each step once past 53 bits, and infinite for numbers beyond a double's range;
// round() allows for both.
double Big::toDouble() const
{
    double out = 0;
    for (std::size_t i = limbs_.size(); i-- > 0;)
        out = out * 4294967296.0 + limbs_[i];
    return out;
}

std::string Big::toDigits() const
{
    if (isZero())
        return "0";
    Big rest = *this;
    std::string out;
    // Nine digits come off the low end at a time, written lowest first and padded to nine. For
    // 1000000005 the chunks are 5 and 1, written "500000000" and "100000000"; dropping the zeros
    // at the back and reversing gives the number.
    while (!rest.isZero()) {
        std::uint32_t chunk = rest.divSmall(1000000000u);
        for (int i = 0; i < 9; ++i) {
            out.push_back(static_cast<char>('0' + chunk % 10));
            chunk /= 10;
        }
    }
    while (out.size() > 1 && out.back() == '0')
        out.pop_back();
    std::reverse(out.begin(), out.end());
    return out;
}

int compare(const Big& a, const Big& b)
{
    // Without high zero limbs, the number with more limbs is the larger.
    if (a.limbs_.size() != b.limbs_.size())
        return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t i = a.limbs_.size(); i-- > 0;)
        if (a.limbs_[i] != b.limbs_[i])
            return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    return 0;
}

Big operator+(const Big& a, const Big& b)
{
    const Big& longer = a.limbs_.size() >= b.limbs_.size() ? a : b;
    const Big& shorter = a.limbs_.size() >= b.limbs_.size() ? b : a;
    Big out;
    // One limb more than the longer operand takes the last carry; trim() drops it when it is zero.
    out.limbs_.resize(longer.limbs_.size() + 1);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < longer.limbs_.size(); ++i) {
        std::uint64_t s = carry + longer.limbs_[i] + (i < shorter.limbs_.size() ? shorter.limbs_[i] : 0);
        out.limbs_[i] = static_cast<std::uint32_t>(s);
        carry = s >> 32;
    }
    out.limbs_.back() = static_cast<std::uint32_t>(carry);
    out.trim();
    return out;
}

// Needs a >= b: the loop covers a's limbs alone, and a borrow left after the top one would be
// lost.
Big operator-(const Big& a, const Big& b)
{
    Big out = a;
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < out.limbs_.size(); ++i) {
        std::int64_t d = static_cast<std::int64_t>(out.limbs_[i]) - borrow
            - (i < b.limbs_.size() ? static_cast<std::int64_t>(b.limbs_[i]) : 0);
        borrow = d < 0 ? 1 : 0;
        // A negative difference gets 2^32 back and the next limb pays for it: 0 - 1 stores
        // 4294967295 and borrows 1.
        out.limbs_[i] = static_cast<std::uint32_t>(d + (borrow << 32));
    }
    out.trim();
    return out;
}

Big operator*(const Big& a, const Big& b)
{
    if (a.isZero() || b.isZero())
        return {};
    Big out;
    const std::size_t na = a.limbs_.size(), nb = b.limbs_.size();
    out.limbs_.assign(na + nb, 0);
    const std::uint32_t* x = a.limbs_.data();
    const std::uint32_t* y = b.limbs_.data();
    // Fetched after assign(), which may have moved the limbs to the heap.
    std::uint32_t* z = out.limbs_.data();
    for (std::size_t i = 0; i < na; ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < nb; ++j) {
            // Cannot overflow: (2^32 - 1)^2 plus two more terms of 2^32 - 1 is exactly 2^64 - 1.
            const std::uint64_t t = static_cast<std::uint64_t>(x[i]) * y[j] + z[i + j] + carry;
            z[i + j] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        // Earlier rows ended one limb lower, so this limb is still zero and is set, not added to.
        z[i + nb] = static_cast<std::uint32_t>(carry);
    }
    out.trim();
    return out;
}

Big& Big::mulSmall(std::uint32_t m)
{
    std::uint64_t carry = 0;
    for (auto& l : limbs_) {
        std::uint64_t t = static_cast<std::uint64_t>(l) * m + carry;
        l = static_cast<std::uint32_t>(t);
        carry = t >> 32;
    }
    if (carry != 0)
        limbs_.push_back(static_cast<std::uint32_t>(carry));
    // Needed for m = 0, which turns every limb to zero.
    trim();
    return *this;
}

Big& Big::addSmall(std::uint32_t m)
{
    std::uint64_t carry = m;
    // Stops as soon as the carry is used up. The limb added at the top receives a non-zero carry,
    // so no trim is needed.
    for (std::size_t i = 0; carry != 0; ++i) {
        if (i == limbs_.size())
            limbs_.push_back(0);
        std::uint64_t t = static_cast<std::uint64_t>(limbs_[i]) + carry;
        limbs_[i] = static_cast<std::uint32_t>(t);
        carry = t >> 32;
    }
    return *this;
}

std::uint32_t Big::divSmall(std::uint32_t d)
{
    std::uint64_t rest = 0;
    // Long division from the top limb, in place. The rest is below d, so each partial quotient
    // fits 32 bits; d must not be zero.
    for (std::size_t i = limbs_.size(); i-- > 0;) {
        std::uint64_t cur = (rest << 32) | limbs_[i];
        limbs_[i] = static_cast<std::uint32_t>(cur / d);
        rest = cur % d;
    }
    trim();
    return static_cast<std::uint32_t>(rest);
}

int Big::bitLength() const
{
    if (limbs_.empty())
        return 0;
    int top = 32;
    while (top > 0 && ((limbs_.back() >> (top - 1)) & 1u) == 0)
        --top;
    // For 5 the top limb has 3 significant bits, giving 3; for 2^32 the limbs are {0, 1}, giving
    // 32 + 1 = 33.
    return static_cast<int>(limbs_.size() - 1) * 32 + top;
}

void Big::divide(const Big& a, const Big& b, Big& quotient, Big& remainder)
{
    // Only used to write a few values, never in the search. Both within 128 bits (as a rule when
    // the parts have few figures): at once; wider, bit by bit.
    if (a.limbs_.size() <= 4 && b.limbs_.size() <= 4) {
        __extension__ typedef unsigned __int128 u128;
        auto wide = [](const Big& x) {
            u128 v = 0;
            for (std::size_t i = x.limbs_.size(); i-- > 0;)
                v = v << 32 | x.limbs_[i];
            return v;
        };
        auto back = [](u128 v) {
            Big out;
            for (; v != 0; v >>= 32)
                out.limbs_.push_back(static_cast<std::uint32_t>(v));
            return out;
        };
        const u128 x = wide(a), y = wide(b);
        quotient = back(x / y);
        remainder = back(x % y);
        return;
    }
    // From here a and b must be other objects than the two results, which are cleared before a is
    // read.
    quotient = Big();
    remainder = Big();
    const int bits = a.bitLength();
    quotient.limbs_.assign(static_cast<std::size_t>((bits + 31) / 32), 0);
    for (int i = bits - 1; i >= 0; --i) {
        remainder.mulSmall(2);
        if (a.bit(i))
            remainder.addSmall(1);
        // The remainder was below b before it was doubled, so one subtraction brings it below b
        // again and the quotient bit is 1 at most.
        if (compare(remainder, b) >= 0) {
            remainder = remainder - b;
            quotient.limbs_[static_cast<std::size_t>(i / 32)] |= 1u << (i % 32);
        }
    }
    quotient.trim();
}

Ratio sum(const Ratio& x, const Ratio& y)
{
    if (x.den == y.den)
        return {x.num + y.num, x.den};
    return {x.num * y.den + y.num * x.den, x.den * y.den};
}

Ratio reciprocalSum(const Ratio& x, const Ratio& y)
{
    // With a common denominator d, one factor d cancels: 6/1 and 3/1 give 18/9, that is 2. The two
    // values must not both be zero, or the denominator would be.
    if (x.den == y.den)
        return {x.num * y.num, (x.num + y.num) * x.den};
    return {x.num * y.num, x.num * y.den + y.num * x.den};
}

// Denominators are positive, so cross-multiplying keeps the order and needs no division.
int compare(const Ratio& x, const Ratio& y) { return compare(x.num * y.den, y.num * x.den); }

Big scaled(const valuecode::Decimal& d, int scale)
{
    // Digits "47" with exponent 2 at scale 0 give 4700. A scale above the exponent would make
    // pow10() return 1 and the count wrong.
    return Big::fromDigits(d.digits) * Big::pow10(d.exponent - scale);
}

Rounded round(const Ratio& r, int scale, int figures, Rounding how)
{
    Rounded out;
    if (r.num.isZero()) {
        out.exact = true;
        return out;
    }
    // The power of ten of the leading figure, first estimated in doubles, then made sure.
    const double estimate = std::log10(r.num.toDouble()) - std::log10(r.den.toDouble());
    // Very wide numbers can make the estimate infinite or NaN, which must not be cast to int; the
    // search then starts from 0.
    int lead = static_cast<int>(std::floor(std::isfinite(estimate) ? estimate : 0.0));
    for (int attempt = 0; attempt < 8; ++attempt) {
        // q = floor(r / 10^(lead - figures + 1))
        const int shift = lead - figures + 1;
        Big num = r.num, den = r.den;
        // The power of ten goes to whichever side keeps both numbers whole. For 2/3 to three
        // figures lead is -1 and shift -3: 2000 / 3 gives q = 666, rest 2, and Nearest makes it
        // 667 × 10^-3.
        if (shift < 0)
            num = num * Big::pow10(-shift);
        else
            den = den * Big::pow10(shift);
        Big q, rest;
        Big::divide(num, den, q, rest);
        // A q outside 10^(figures - 1) to 10^figures has the wrong number of digits, so lead moves
        // by one and the division is done again.
        if (compare(q, Big::pow10(figures - 1)) < 0) {
            --lead;
            continue;
        }
        if (compare(q, Big::pow10(figures)) >= 0) {
            ++lead;
            continue;
        }
        out.exact = rest.isZero();
        bool up = false;
        if (!out.exact) {
            if (how == Rounding::Up)
                up = true;
            else if (how == Rounding::Nearest)
                up = compare(rest + rest, den) >= 0;
        }
        // 999 may become 1000 here; with the same shift the value is still right.
        if (up)
            q.addSmall(1);
        out.value = valuecode::makeDecimal(q.toDigits(), shift + scale);
        return out;
    }
    return out; // not reached: the estimate is off by at most one
}

} // namespace compose::exact
