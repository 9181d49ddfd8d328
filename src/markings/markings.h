// SPDX-FileCopyrightText: 2026 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The markings printed on capacitors, coils and resistors, both ways. Values are exact decimals in
// the plain unit (farads, henries, ohms): 470 pF is 47 × 10^-11 and stays so. A marking that reads
// differently by kind or by convention gives every reading, the asked kind's and the standard's
// first, each with a short word on why; none is chosen silently.

#include "decimal.h"
#include "kindofpart.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace markings {

using valuecode::Decimal;

using ::PartKind;

std::string_view kindName(PartKind kind); // "резистор", "конденсатор", "катушка"

struct Reading {
    PartKind kind = PartKind::Capacitor;
    std::optional<Decimal> value; // none for a voltage code or a dielectric code alone
    std::string why;       // the convention: "код из трёх цифр", "советская маркировка"
    std::string tolerance; // "±5 %", "±0,25 пФ"; empty where the marking tells none
    std::string voltage;   // "100 В"
    std::string characteristic; // the dielectric or temperature group in words and figures
    std::string warning;        // why to doubt this reading
    bool standard = true;       // IEC 60062 or EIA; false for makers' use and old habits
};

struct Readings {
    std::vector<Reading> readings;
    std::string refusal; // why nothing reads; empty when something does

    bool ok() const { return !readings.empty(); }
};

// Reads a marking typed as UTF-8 ("104", "2A104J", "470µF 25V", "X7R", "4К7И"). The readings of
// `kind` come first, then those of the other kinds; within a kind the standard's first.
Readings readMarking(std::string_view utf8, PartKind kind);

// A resistor's letter code with an optional tolerance letter, blanks ignored: "4K7J", "4К7И", "R47",
// "1M0F", "4Е7"; nothing for anything else.
struct LetterCode {
    Decimal value;
    int toleranceHundredths = 0; // 0 where no letter follows
};
std::optional<LetterCode> readLetterCode(std::string_view utf8);

// One Russian line for a reading: "100 нФ, ±5 %, 100 В — код из трёх цифр".
std::string readingLine(const Reading& reading);

// The value as a Russian user writes it: "470 пФ", "4700 пФ = 4,7 нФ", "0,1 мкФ = 100 нФ",
// "100 мкФ"; "2,7 нГн", "0,47 мкГн = 470 нГн", "100 мкГн", "100 мГн"; "4,7 кОм".
std::string formatValue(PartKind kind, const Decimal& value);
std::string formatVolts(const Decimal& volts); // "6,3 В"

// A coil's colour band, first band first; None for a tolerance band left off.
enum class Band { Black, Brown, Red, Orange, Yellow, Green, Blue, Violet, Grey, White, Gold, Silver, None };

struct Marking {
    std::string text; // "104J", "2A104J", "4n7", "Коричневый, Чёрный, Коричневый, Золотистый"
    std::string why;
    std::vector<Band> bands = {}; // the colours, for a marking in colour bands
};

struct Markings {
    std::vector<Marking> markings;
    std::vector<std::string> refusals; // the forms that cannot mark the value, each with its reason
};

// Every marking a part of `kind` with this value may carry. `toleranceLetter` is a Latin letter of
// the tolerance table (0 for none), added to the forms that carry one; `volts`, for capacitors, adds
// the voltage code where one exists. For coils the colour bands too.
Markings markingsOf(
    PartKind kind, const Decimal& value, char toleranceLetter = 0, const std::optional<Decimal>& volts = std::nullopt);

// The tolerance letters that may be given for a kind, with what each means ("J ±5 %").
struct ToleranceOption {
    char letter;
    std::string text;
};
std::vector<ToleranceOption> toleranceOptions(PartKind kind);

} // namespace markings
