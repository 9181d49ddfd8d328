// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A stand-in for the nominal library that records every call exactly as it crossed, and
// answers with a text the test chooses.

#include <array>
#include <optional>
#include <string>
#include <vector>

struct RecordedCall {
    std::array<std::optional<std::string>, 6> bands; // cp1251 bytes as the length byte gave them; nullopt for null
    unsigned char bands4 = 0, bands5 = 0, bands6 = 0;
    bool nullResult = false;
    int maxLength = 0;
};

namespace recorder {
extern std::vector<RecordedCall> calls;
// The cp1251 text written back; nullopt writes nothing at all.
extern std::optional<std::string> reply;
void reset();
} // namespace recorder
