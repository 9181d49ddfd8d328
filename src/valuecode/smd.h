// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The codes printed on resistors that carry no bands: three digits ("472": 47 × 10²), four
// digits ("4701": 470 × 10¹), digits with the letter R for the decimal comma ("4R7", "R047",
// "0R10"), and the EIA-96 code of 1 % parts, a number 01–96 into the E96 series and a
// multiplier letter ("01C": 100 × 100 Ом). "0" to "0000" mark the zero-ohm jumper.

#include "decimal.h"

#include <string>
#include <string_view>
#include <vector>

namespace valuecode {

enum class SmdForm { Jumper, ThreeDigits, FourDigits, WithR, Eia96 };

enum class SmdRefusal {
    None,
    Empty,
    NotACode,
    UnknownLetter, // a letter no code uses; `letter` holds it
    OutsideEia96,  // an EIA-96 number outside 01–96; `number` holds it
    TwoRs,
    TooLong,
    TooShort,
    LeadingZero, // digits only, the first a zero: such values are written with R
};

struct SmdReading {
    SmdRefusal refusal = SmdRefusal::Empty;
    SmdForm form = SmdForm::ThreeDigits;
    Decimal value;               // zero for the jumper
    int toleranceHundredths = 0; // 100 for EIA-96; 0 where the code tells none
    std::string letter;          // UTF-8: the unknown letter as typed (upper case for Latin)
    std::string number;          // the EIA-96 number outside 01–96, as typed
    int length = 0;              // characters of the code, blanks around left out

    bool ok() const { return refusal == SmdRefusal::None; }
};

// Reads a code typed as UTF-8. Blanks around it are ignored, lower case is read as upper case.
// Of the EIA-96 multiplier letters both of a pair read the same: Y and R, X and S, B and H. Three
// characters ending in R are an EIA-96 code (×0,01), not a value with a comma.
SmdReading readSmdCode(std::string_view utf8);

// One plain Russian line (UTF-8) for a reading: "= 4,7 кОм", "= 10 кОм 1 %", the jumper in words,
// or why the code cannot be read.
std::string smdLine(const SmdReading& reading);

struct SmdCode {
    std::string text;
    SmdForm form;
    int toleranceHundredths = 0; // 100 for EIA-96
};

// Every code that marks the value exactly, in this order: three characters (three digits, or R
// for the comma below 10 Ом) for at most two significant figures; four characters (four digits,
// or R below 100 Ом) for at most three; EIA-96 where the value is an E96 number times a
// multiplier the letters offer, written with the first letter of a pair. R forms put no zero
// before the R ("R47", not "0R47"). For zero, the jumper: "0", "000" and "0000".
std::vector<SmdCode> smdCodes(const Decimal& value);

} // namespace valuecode
