#pragma once

#include <QComboBox>

#include <span>

#include "colors.h"

// Replaces the box's items by these names, in their order, with nothing selected.
void fillColorBox(QComboBox* box, std::span<const ColorName> names);

// Refill the lists of bands 3 and 4 of Form1 for four bands, or for five and six.
void fillListsForFourBands();
void fillListsForFiveOrSixBands();

// What choosing a band count sets: the counts passed to the nominal library, which of bands 5
// and 6 take part, and the lists of bands 3 and 4.
struct BandCount {
    unsigned char bands4, bands5, bands6;
    bool band5, band6;
    void (*fill)();
};
inline constexpr BandCount FourBands {1, 0, 0, false, false, fillListsForFourBands};
inline constexpr BandCount FiveBands {0, 1, 0, true, false, fillListsForFiveOrSixBands};
inline constexpr BandCount SixBands {0, 0, 1, true, true, fillListsForFiveOrSixBands};

// Switches Form1 to this band count: the counts, bands 5 and 6 and their strips, the lists of
// bands 3 and 4; every band's choice is cleared and the strips repainted.
void switchBandCount(const BandCount& count);
