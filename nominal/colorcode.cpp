#include "colorcode.h"

#include <array>
#include <cstddef>

namespace {

// In slot order: silver, gold, black, brown, red, orange, yellow, green, blue, violet, grey, white.
// Hundredths of an ohm keep the silver (0,01) and gold (0,1) multipliers whole.
// Temperature coefficients follow IEC 60062 except white, to which the code gives none: the
// band-6 list offers white, and white = 1 ppm/K (grey's value) is this program's own choice,
// so that no colour the list offers can only answer "Неверный цвет полосы 6".
constexpr std::array<ColorCode, 12> Codes = {{
    {-1, 0, "10", 0},
    {-1, 1, "5", 0},
    {0, 2, "", 250},
    {1, 3, "1", 100},
    {2, 4, "2", 50},
    {3, 5, "0,05", 15},
    {4, 6, "0,02", 25},
    {5, 7, "0,5", 20},
    {6, 8, "0,25", 10},
    {7, 9, "0,1", 5},
    {8, 10, "0,01", 1},
    {9, 11, "", 1},
}};

} // namespace

const ColorCode& colorCode(int slot)
{
    return Codes[static_cast<std::size_t>(slot - 1)];
}
