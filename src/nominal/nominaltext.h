// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "textbuffer.h"

#include <array>
#include <cstddef>

// A band name as it arrived: its cp1251 bytes and their count, nothing read beyond them.
struct BandBytes {
    const unsigned char* bytes = nullptr;
    std::size_t length = 0;
};

// The whole nominal text for one query, before it is cut to the caller's length: the value
// with its tolerance (and temperature coefficient with six bands), or the text that names
// the wrong band count or the first band in use that is empty or wrong.
TextBuffer nominalText(
    const std::array<BandBytes, 6>& bands, unsigned char bands4, unsigned char bands5, unsigned char bands6);
