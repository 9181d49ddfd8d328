// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bandstrips.h"

void showBandStrips(const std::array<QLabel*, MaxBands>& strips, const BandSlots& bandSlots,
    const std::array<QPixmap, AllColors.size()>& pictures)
{
    for (std::size_t k = 0; k < strips.size(); ++k) {
        const int s = bandSlots[k];
        if (isColorSlot(s))
            strips[k]->setPixmap(pictures[static_cast<std::size_t>(s - 1)]);
        else
            strips[k]->clear();
    }
}
