// SPDX-FileCopyrightText: 2026 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The letter tables of the markings: tolerance letters, the voltage codes, the tantalum voltage
// letters and the mantissa letters of the two-character SMD code of capacitors.

#include "decimal.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace markings {

struct ToleranceLetter {
    char latin;
    char32_t cyrillic;               // the Soviet form; 0 where there is none
    std::string_view capacitor;      // from 10 pF up; empty where capacitors do not use it there
    std::string_view capacitorSmall; // below 10 pF, where the tolerance is in pF
    std::string_view coil;           // empty where coils do not use it
    int resistorHundredths;          // of a percent; 0 where resistors do not use it
};

std::span<const ToleranceLetter> toleranceLetters();
// The letter for a typed character: an upper-case Latin letter or its Cyrillic form.
const ToleranceLetter* toleranceLetter(char32_t c);

struct VoltageCode {
    std::string code; // "2A"
    bool standard;    // false for 1N and 1U, each some makers' 75 V
};

// The EIA voltage code of a digit and a letter, or nothing; `standard` says whether it is EIA's own.
std::optional<valuecode::Decimal> eiaVoltage(char32_t digit, char32_t letter, bool& standard);
std::vector<VoltageCode> eiaCodes(const valuecode::Decimal& volts);
// The one letter of tantalum and SMD electrolytic parts (makers' use), or nothing.
std::optional<valuecode::Decimal> tantalumVoltage(char32_t letter);
char32_t tantalumLetter(const valuecode::Decimal& volts); // 0 where no letter has the voltage

// The mantissa of a letter of the two-character SMD code (case matters), or nothing.
std::optional<valuecode::Decimal> smdMantissa(char32_t letter);
char32_t smdLetter(const valuecode::Decimal& mantissa); // 0 where none

} // namespace markings
