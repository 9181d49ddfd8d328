// SPDX-FileCopyrightText: 2026 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The temperature characteristic of capacitors: EIA-198 class 1 (C0G, U2J) and class 2 (X7R, Z5U)
// codes, the names P100, N750 and NP0, and the Soviet groups (ТКЕ М47, П100, Н90) with their letter
// and body colour.

#include <optional>
#include <string>
#include <string_view>

namespace markings {

struct Characteristic {
    std::string text; // "X7R: от −55 до +125 °C ёмкость меняется на ±15 %"
    std::string why;  // "EIA-198, класс 2"
};

// The characteristic a whole token names (as typed, Latin or Cyrillic), or nothing.
std::optional<Characteristic> characteristicOf(std::u32string_view token);
// The Soviet group marked by a Latin letter after the tolerance letter (33pKL: L, М75), or nothing.
std::optional<Characteristic> sovietGroupOfLetter(char32_t letter);

} // namespace markings
