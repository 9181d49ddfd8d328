// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

// A length byte followed by room for Capacity single-byte (cp1251) characters:
// the form in which band names and the nominal text cross into the nominal library.
template <std::size_t Capacity>
struct ShortString {
    static_assert(Capacity <= 255, "the length must fit one byte");

    std::array<unsigned char, Capacity + 1> bytes {};

    constexpr bool operator==(const ShortString&) const = default;

    // A writer that claims more than the buffer holds is not believed past the buffer.
    constexpr std::size_t length() const { return std::min<std::size_t>(bytes[0], Capacity); }
    constexpr bool empty() const { return bytes[0] == 0; }
    constexpr void clear() { bytes[0] = 0; }

    // Keeps the first Capacity bytes of text; the bytes after it are zeroed.
    constexpr void assign(std::string_view text)
    {
        const std::size_t n = std::min(text.size(), Capacity);
        bytes[0] = static_cast<unsigned char>(n);
        for (std::size_t i = 0; i < Capacity; ++i)
            bytes[i + 1] = i < n ? static_cast<unsigned char>(text[i]) : 0;
    }

    std::string_view text() const { return {reinterpret_cast<const char*>(bytes.data() + 1), length()}; }

    // The address handed across the library call: the length byte comes first.
    const unsigned char* data() const { return bytes.data(); }
    unsigned char* data() { return bytes.data(); }
};
