// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QPixmap>

#include <array>

#include "colors.h"

// Repaints the six band strips from the bands' colours: each shows the picture of its colour
// (pictures by slot, slot s at index s - 1), or nothing when it holds no colour.
void showBandStrips(const std::array<QLabel*, MaxBands>& strips, const BandSlots& bandSlots,
    const std::array<QPixmap, AllColors.size()>& pictures);
