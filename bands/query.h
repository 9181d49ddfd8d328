#pragma once

// The data that crosses the nominal library call, besides the six band names that the
// main window keeps: the band-count flags and the result text.

#include "nominal_api.h"
#include "shortstring.h"

// Exactly one of the three is 1: four, five or six bands in use.
extern unsigned char Bands4;
extern unsigned char Bands5;
extern unsigned char Bands6;

// The text the library writes: a length byte and room for NominalCapacity characters.
extern ShortString<NominalCapacity> Nominal;
