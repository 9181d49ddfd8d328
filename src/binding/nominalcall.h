// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <array>

#include "colors.h"
#include "cp1251text.h"
#include "nominal_api.h"
#include "shortstring.h"

// The nominal library's text for these colours (band slots, bands 1 to 6) with this band count:
// the program's one call of GetResistNominal. A slot that is none of the twelve colours crosses
// as an empty name, the band count as the one flag set of three, with NominalMaxLength and a
// buffer of its own. Inline, so that the call is made from the window that asks: linked
// statically before the library, which the executable (or a test's stand-in) names after it.
inline QString askNominal(BandCount bands, const BandSlots& bandSlots)
{
    std::array<ColorName, MaxBands> names {};
    for (std::size_t b = 0; b < names.size(); ++b) {
        if (isColorSlot(bandSlots[b]))
            names[b] = colorOfSlot(bandSlots[b]);
    }
    ShortString<NominalCapacity> text;
    GetResistNominal(names[0].data(), names[1].data(), names[2].data(), names[3].data(), names[4].data(),
        names[5].data(), bands == BandCount::Four, bands == BandCount::Five, bands == BandCount::Six, text.data(),
        NominalMaxLength);
    return toQString(text);
}
