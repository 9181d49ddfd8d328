// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One call of GetResistNominal decoded from the fuzzer's bytes, read front to back:
//
//   bands4 bands5 bands6   three flag bytes, passed as they are
//   maxLength              four bytes, little-endian
//   then per band 1..6     a kind byte: 0 the null pointer; 1..12 the colour of that slot;
//                          13..24 the colour of slot kind-12 without its last character, so
//                          that a read past the name would meet the rest of a colour's bytes;
//                          25 and above a length byte and that many bytes of any value
//
// Data that runs out leaves the remaining flags 0, maxLength 0 and the remaining names empty.
// Each name lies in a heap buffer of exactly its length byte plus the bytes it counts, so
// AddressSanitizer reports any read past them.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct FuzzCall {
    std::vector<std::unique_ptr<unsigned char[]>> names; // six, null for the null pointer
    unsigned char bands4 = 0, bands5 = 0, bands6 = 0;
    std::int32_t maxLength = 0;

    const unsigned char* band(std::size_t i) const { return names[i].get(); }
};

FuzzCall decodeFuzzCall(const std::uint8_t* data, std::size_t size);
