// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QPixmap>

#include <array>

// Repaints the six band strips from the bands' colours (slots): each shows the picture of its
// colour (pictures by slot, slot s at index s - 1), or nothing when its slot is none of the twelve.
void showBandStrips(
    const std::array<QLabel*, 6>& strips, const std::array<int, 6>& bandSlots, const std::array<QPixmap, 12>& pictures);
