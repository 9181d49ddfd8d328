// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the main window passes to the nominal library besides the six band names it keeps:
// the band-count flags and the buffer the library writes its text into.

#include "nominal_api.h"
#include "shortstring.h"

struct NominalQuery {
    // Exactly one of the three is 1: four, five or six bands in use.
    unsigned char fourBands = 1;
    unsigned char fiveBands = 0;
    unsigned char sixBands = 0;
    // The text the library writes: a length byte and room for NominalCapacity characters.
    ShortString<NominalCapacity> text;
};
