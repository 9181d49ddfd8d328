// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "textbuffer.h"

#include <cstdint>

// Appends "<number> <unit>" for a resistance given in hundredths of an ohm: the largest of
// Ом, кОм, МОм and ГОм that does not exceed the value (Ом below one ohm), a decimal comma,
// no trailing zeros and no digit grouping.
void appendResistance(TextBuffer& out, std::uint64_t hundredths);
