// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "colors.h"

// A reading of the resistor: its band count, the colour of each band by its slot (0 where no
// colour is chosen, and beyond the band count) and the nominal library's text for them. The main
// window shows one, tells the value finder of each new one and applies one the finder asks for.
struct Reading {
    BandCount bands = BandCount::Four;
    BandSlots bandSlots {};
    QString text;

    bool operator==(const Reading&) const = default;
};
