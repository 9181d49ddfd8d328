// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the value coding's fuzzers check alike: a broken invariant stops the run and prints the
// input byte by byte; a decimal is in its one normal form.

#include "decimal.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

[[noreturn]] inline void fail(const char* what, std::string_view input)
{
    std::fprintf(stderr, "invariant broken: %s; input of %zu bytes:", what, input.size());
    for (unsigned char c : input)
        std::fprintf(stderr, " %02x", c);
    std::fprintf(stderr, "\n");
    std::abort();
}

// Zero has exponent 0; any other value has neither leading nor trailing zeros, and digits only.
inline bool normalised(const valuecode::Decimal& d)
{
    if (d.isZero())
        return d.exponent == 0;
    return d.digits.front() != '0' && d.digits.back() != '0'
        && d.digits.find_first_not_of("0123456789") == std::string::npos;
}
