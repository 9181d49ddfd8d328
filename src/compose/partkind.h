// SPDX-FileCopyrightText: 2026 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What differs between the kinds of part a value is composed of: the unit and its prefixes, the
// range a series is offered over, the series offered, how a value is read and written, and the
// short codes printed on capacitors and coils. Values are held in the kind's unit: ohms, farads,
// henries.

#include "decimal.h"
#include "parts.h"
#include "shapes.h"

#include <string>
#include <string_view>
#include <vector>

namespace compose {

// The range a page offers at first: 1 Ом .. 10 МОм, 10 пФ .. 1000 мкФ, 1 нГн .. 100 мГн.
Decimal defaultLow(PartKind kind);
Decimal defaultHigh(PartKind kind);
// The series a page offers for the kind: all for resistors; E3 to E24 for capacitors and coils,
// which are not made in the finer series.
std::vector<SeriesName> seriesOffered(PartKind kind);

// Why a text is not a value of the kind.
enum class ValueProblem : std::uint8_t {
    None,
    Empty,
    NotAValue,
    NoUnit,    // a bare number for a capacitor or a coil: "100" may be pF, µF or a code
    Ambiguous, // Latin "m" on a capacitor: milli by IEC, micro by Soviet habit ("1m5")
};

struct KindValue {
    ValueProblem problem = ValueProblem::Empty;
    Decimal value; // without a problem; may be zero
};

// A value typed for the kind, UTF-8, blanks ignored. Resistors as valuecode::parseValue reads them.
// Capacitors: a letter in the decimal mark's place or after the number, p/п/П pF, n/н/Н nF,
// u/µ/М (Cyrillic, Soviet) µF, R pF, F/Ф F ("4p7", "n47", "4µ7", "1Н5", "М15", "100n", "2,2u"),
// optionally followed by F or Ф; or a number and a unit word ("100 нФ", "4,7 мкФ", "10pF", "1 мФ").
// Coils: n/н/Н nH, R/u/µ µH, m/м mH ("2N7", "4R7", "R47", "10u"), or a unit word ("4,7 мкГн", "10mH").
KindValue parseKindValue(PartKind kind, std::string_view utf8);

// The power of ten of the unit prefix a value is written with, and the unit's name with it:
// resistors as the nominal library writes them; capacitors in пФ below 1 нФ, нФ below 1 мкФ, then
// мкФ (as Russian habit writes 1000 мкФ) up to 1 Ф; coils in нГн, мкГн, мГн, Гн by thousands.
int unitPowerOf(PartKind kind, const Decimal& value);
std::string unitNameOf(PartKind kind, int unitPower);
// "4,7 кОм", "100 нФ", "4,7 мкГн"; parseKindValue reads it back.
std::string formatKindValue(PartKind kind, const Decimal& value);

// The codes printed on a part, kept small and local here: only what the answers' parts show.
// A capacitor's three figures in pF ("104", "479" = 4,7 pF, "228" = 0,22 pF); empty where none
// fits (more than two figures, or 100 µF and above, whose "107" only some makers print).
std::string capacitorDigitCode(const Decimal& farads);
// A capacitor's letter form, the letter in the decimal mark's place: "4p7", "47p", "p47", "1n0",
// "100n", "4µ7", "1000µ" (µ up to 1 F, as the values are written).
std::string capacitorLetterCode(const Decimal& farads);
// A coil's code: three figures in µH from 10 µH ("100", "101"), R for the decimal mark from 0,1 µH
// ("R47", "4R7"), N in nH below that ("47N", "2N7"); empty where more than two figures are needed.
std::string coilCode(const Decimal& henries);

} // namespace compose
