// SPDX-FileCopyrightText: 2026 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "groups.h"
#include "letters.h"
#include "text.h"

#include <array>

namespace markings {

namespace {

// The tolerance letter after a coil's code; C, S and D, in nH, only below 1 µH.
void coilTolerance(TextView t, std::size_t j, Part base, std::vector<Part>& out)
{
    if (j == t.size()) {
        out.push_back(base);
        return;
    }
    if (j + 1 != t.size())
        return;
    const ToleranceLetter* tol = toleranceLetter(t[j]);
    if (!tol || tol->coil.empty() || (tol->coil.ends_with("нГн") && comparePower(*base.value, -6) >= 0))
        return;
    base.tolerance = tol->coil;
    out.push_back(base);
}

constexpr std::array<UnitWord, 9> CoilUnits = {{{U"нгн", -9}, {U"nh", -9}, {U"мкгн", -6}, {U"uh", -6}, {U"µh", -6},
    {U"μh", -6}, {U"мгн", -3}, {U"mh", -3}, {U"гн", 0}}};

// A number with its unit: "4,7 мкГн", "100nH".
void coilUnits(TextView t, std::vector<Part>& out)
{
    const std::size_t wholeEnd = digitsFrom(t, 0);
    std::size_t j = wholeEnd;
    TextView fraction;
    if (j < t.size() && (t[j] == U'.' || t[j] == U',')) {
        j = digitsFrom(t, wholeEnd + 1);
        fraction = t.substr(wholeEnd + 1, j - wholeEnd - 1);
    }
    if (wholeEnd == 0 && fraction.empty())
        return;
    for (const UnitWord& u : CoilUnits)
        if (sameWord(t.substr(j), u.word))
            out.push_back({fromDigits(t.substr(0, wholeEnd), fraction, u.power), {}, {}, {}, "число и единица"});
}

} // namespace

bool isCoilUnit(TextView group)
{
    for (const UnitWord& u : CoilUnits)
        if (sameWord(group, u.word))
            return true;
    return false;
}

std::vector<Part> coilParts(TextView t)
{
    std::vector<Part> out;
    coilUnits(t, out);
    const std::size_t j = digitsFrom(t, 0);
    if (j == 3 && t[0] != U'0' && t[2] <= U'6') {
        const int power = static_cast<int>(t[2] - U'0');
        coilTolerance(t, 3, {fromDigits(t.substr(0, 2), {}, power - 6), {}, {}, {}, "код из трёх цифр, мкГн"}, out);
        coilTolerance(t, 3,
            {fromDigits(t.substr(0, 2), {}, power - 9), {}, {}, {}, "код из трёх цифр в нГн (у одного производителя)",
                {}, false},
            out);
    }
    if (j < t.size() && j <= 2) {
        const char32_t mark = t[j];
        const std::size_t k = digitsFrom(t, j + 1);
        const bool micro = mark == U'R' || mark == U'r';
        const bool nano = mark == U'N' || mark == U'n';
        const std::size_t figures = k - 1;
        if ((micro || nano) && figures > 0 && figures <= 3)
            coilTolerance(t, k,
                {fromDigits(t.substr(0, j), t.substr(j + 1, k - j - 1), micro ? -6 : -9), {}, {}, {},
                    micro ? "R вместо запятой, мкГн" : "N вместо запятой, нГн"},
                out);
    }
    return out;
}

} // namespace markings
