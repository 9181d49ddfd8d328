// SPDX-FileCopyrightText: 2026 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The colour bands of coils, in µH, read as a resistor's: four bands with gold ×0,1 and silver
// ×0,01, tolerance gold ±5, silver ±10, brown ±1, red ±2, none ±20 %; and the military five bands,
// a wide silver band first, where below 10 µH a gold band in place 2 or 3 is the decimal mark.

#include "markings.h"

#include <span>
#include <string>
#include <vector>

namespace markings {

std::string_view bandName(Band band); // as the colour lists spell it: "Чёрный", "Золотистый"; "нет полосы"

// The value of a coil's bands, first band first (Band::None for a missing tolerance band).
Readings readCoilBands(std::span<const Band> bands);

struct CoilColours {
    std::vector<Band> bands;
    bool military = false;
};

// The four-band colours and the military five of a value in henries; the tolerance band from the
// letter (J, K, F, G, M; 0 for none). Where a form cannot mark it, its reason goes to `refusals`.
std::vector<CoilColours> coilColours(const Decimal& henries, char toleranceLetter, std::vector<std::string>& refusals);

std::string coloursText(const CoilColours& colours); // "Коричневый, Чёрный, Коричневый, Золотистый"

} // namespace markings
