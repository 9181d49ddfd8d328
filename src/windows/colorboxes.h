// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>

#include <span>

#include "colors.h"

// Replaces the box's items by these names, in their order, with nothing selected.
void fillColorBox(QComboBox* box, std::span<const ColorName> names);

// What choosing a band count sets: the flags passed to the nominal library, which of bands 5
// and 6 take part, and the mode whose lists bands 3 and 4 offer.
struct BandCount {
    unsigned char fourBands, fiveBands, sixBands;
    bool band5, band6;
    BandMode lists;
};

inline constexpr BandCount FourBands {1, 0, 0, false, false, BandMode::Four};
inline constexpr BandCount FiveBands {0, 1, 0, true, false, BandMode::Five};
inline constexpr BandCount SixBands {0, 0, 1, true, true, BandMode::Six};
