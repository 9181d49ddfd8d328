// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// Whether text is one of the texts the nominal library documents: "Неверное число полос"
// for wrong flags; otherwise "Выберите цвет полосы N", "Неверный цвет полосы N" (N 1..6) or
// "<number> <unit> <tolerance>% " with an optional "<coefficient> ppm/K" after it. When the
// text may have been cut, a start of one of them also counts, the empty text included.
bool isNominalText(std::string_view text, bool flagsValid, bool mayBeCut);
