// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QPixmap>

#include <array>

#include "colors.h"

// Repaints the six band strips from the band names: each shows the picture of its colour
// (pictures by slot, slot s at index s - 1), or nothing when its name is none of the twelve.
void showBandStrips(const std::array<QLabel*, 6>& strips, const std::array<BandName, 6>& names,
    const std::array<QPixmap, 12>& pictures);
