// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bandstrips.h"

void showBandStrips(
    const std::array<QLabel*, 6>& strips, const std::array<int, 6>& bandSlots, const std::array<QPixmap, 12>& pictures)
{
    for (std::size_t k = 0; k < strips.size(); ++k) {
        const int s = bandSlots[k];
        if (s >= 1 && s <= 12)
            strips[k]->setPixmap(pictures[static_cast<std::size_t>(s - 1)]);
        else
            strips[k]->clear();
    }
}
