// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// A fixed-size text under construction. The library allocates nothing and keeps no state,
// so every text is built in one of these on the caller's stack. The room is well above the
// longest text the library writes (24 characters); anything beyond it is dropped.
class TextBuffer {
public:
    static constexpr std::size_t Room = 64;

    void append(std::string_view text)
    {
        for (char c : text)
            append(c);
    }

    void append(char c)
    {
        if (size_ < Room)
            bytes_[size_++] = c;
    }

    void appendNumber(std::uint64_t n)
    {
        char digits[20];
        std::size_t count = 0;
        do {
            digits[count++] = static_cast<char>('0' + n % 10);
            n /= 10;
        } while (n != 0);
        while (count > 0)
            append(digits[--count]);
    }

    std::string_view view() const { return {bytes_.data(), size_}; }

private:
    std::array<char, Room> bytes_ {};
    std::size_t size_ = 0;
};
