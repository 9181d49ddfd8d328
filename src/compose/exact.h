// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Exact arithmetic for ranking and writing networks: an unsigned integer of any width and
// ratios of two, rounded to significant figures only when written.

#include "decimal.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace compose::exact {

// Limbs kept in place up to 24 (768 bits, enough for four parts of E-series values against a
// target), on the heap beyond: the ranking compares many networks and must not allocate for each.
class Limbs {
public:
    Limbs() = default;
    Limbs(const Limbs& o) { *this = o; }
    Limbs& operator=(const Limbs& o)
    {
        if (this == &o)
            return *this;
        if (o.size_ <= inPlace && heap_.empty()) {
            std::copy(o.data(), o.data() + o.size_, local_);
            size_ = o.size_;
        } else {
            resize(o.size_);
            std::copy(o.data(), o.data() + o.size_, data());
        }
        return *this;
    }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::uint32_t* data() { return heap_.empty() ? local_ : heap_.data(); }
    const std::uint32_t* data() const { return heap_.empty() ? local_ : heap_.data(); }
    std::uint32_t& operator[](std::size_t i) { return data()[i]; }
    std::uint32_t operator[](std::size_t i) const { return data()[i]; }
    std::uint32_t* begin() { return data(); }
    std::uint32_t* end() { return data() + size_; }
    std::uint32_t& back() { return data()[size_ - 1]; }
    std::uint32_t back() const { return data()[size_ - 1]; }
    void resize(std::size_t n)
    {
        if (n > inPlace && heap_.empty()) {
            heap_.assign(local_, local_ + size_);
            heap_.resize(n, 0);
        } else if (!heap_.empty()) {
            heap_.resize(n, 0);
        } else {
            for (std::size_t i = size_; i < n; ++i)
                local_[i] = 0;
        }
        size_ = n;
    }
    void assign(std::size_t n, std::uint32_t v)
    {
        resize(n);
        std::fill(data(), data() + n, v);
    }
    void push_back(std::uint32_t v)
    {
        resize(size_ + 1);
        back() = v;
    }
    void pop_back() { --size_; }
    friend bool operator==(const Limbs& a, const Limbs& b)
    {
        return a.size_ == b.size_ && std::equal(a.data(), a.data() + a.size_, b.data());
    }

private:
    static constexpr std::size_t inPlace = 24;
    std::size_t size_ = 0;
    std::uint32_t local_[inPlace]; // the first size_ are in use; resize() clears what it adds
    std::vector<std::uint32_t> heap_;
};

// An unsigned integer of any width; limbs little-endian, no high zero limbs (zero has none).
class Big {
public:
    Big() = default;
    explicit Big(std::uint64_t v);
    static Big fromDigits(const std::string& digits); // decimal digits, may be empty (zero)
    static Big pow10(int n);

    bool isZero() const { return limbs_.empty(); }
    double toDouble() const;
    std::string toDigits() const; // "0" for zero

    friend int compare(const Big& a, const Big& b);
    friend bool operator==(const Big& a, const Big& b) { return a.limbs_ == b.limbs_; }
    friend Big operator+(const Big& a, const Big& b);
    friend Big operator-(const Big& a, const Big& b); // a >= b
    friend Big operator*(const Big& a, const Big& b);
    Big& mulSmall(std::uint32_t m);
    Big& addSmall(std::uint32_t m);
    std::uint32_t divSmall(std::uint32_t d); // the remainder
    // Quotient and remainder; b non-zero.
    static void divide(const Big& a, const Big& b, Big& quotient, Big& remainder);
    int bitLength() const;

private:
    Limbs limbs_;
    void trim();
    bool bit(int i) const { return (limbs_[static_cast<std::size_t>(i / 32)] >> (i % 32)) & 1u; }
};

int compare(const Big& a, const Big& b); // -1, 0, 1

// A non-negative ratio num / den, den non-zero.
struct Ratio {
    Big num, den;
};
// x + y, and 1 / (1/x + 1/y).
Ratio sum(const Ratio& x, const Ratio& y);
Ratio reciprocalSum(const Ratio& x, const Ratio& y);
// -1, 0, 1 as x < y, x == y, x > y.
int compare(const Ratio& x, const Ratio& y);

// The value of a decimal as an integer count of 10^scale (scale at most its exponent).
Big scaled(const valuecode::Decimal& d, int scale);

enum class Rounding { Nearest, Down, Up };
struct Rounded {
    valuecode::Decimal value; // the ratio × 10^scale, to `figures` significant figures
    bool exact = false;       // nothing was dropped
};
// The ratio (a count of 10^scale) rounded to the given significant figures; half rounds up.
Rounded round(const Ratio& r, int scale, int figures, Rounding how);

} // namespace compose::exact
