#pragma once

// What each band colour stands for in each band role, after IEC 60062:2016.

#include <string_view>

struct ColorCode {
    int digit;                    // -1: the colour stands for no digit
    int multiplierPower;          // the multiplier as a power of ten of hundredths of an ohm
    std::string_view tolerance;   // percent with a decimal comma; empty: not a tolerance colour
    int temperatureCoefficient;   // ppm/K; 0: not a temperature-coefficient colour
};

// The code of the colour in band slot 1..12 (the master order of the vocabulary).
const ColorCode& colorCode(int slot);
