// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The parser of typed values and everything built on it, fed any bytes as the typed text.
// Invariants: nothing crashes or reads out of bounds; a parsed value is normalised and comes
// back unchanged from its own text; a coding uses only colours that each band's list offers
// in that mode; a refusal always says why, and the nearest codable values enclose the value.

#include "check.h"
#include "coding.h"
#include "colors.h"
#include "decimal.h"
#include "invariants.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace valuecode;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Longer texts only repeat digits; the field is a single line people type.
    if (size > 200)
        return 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const Parsed parsed = parseValue(input);

    if (parsed.status == ParseStatus::Ok) {
        if (!normalised(parsed.value))
            fail("a parsed value is not normalised", input);
        const Parsed again = parseValue(formatValue(parsed.value));
        if (again.status != ParseStatus::Ok || !(again.value == parsed.value))
            fail("the value's own text does not parse back to it", input);
    } else if (!parsed.value.isZero()) {
        fail("a refused text left a value", input);
    }

    const ToleranceChoice& tolerance = tolerances()[size % tolerances().size()];
    for (int ppm : {0, coefficients()[size % coefficients().size()].ppm}) {
        for (std::optional<BandCount> bands : {std::optional<BandCount>(), std::optional(BandCount::Four),
                 std::optional(BandCount::Five), std::optional(BandCount::Six)}) {
            const Coding c = codeTyped(input, tolerance.hundredths, ppm, bands);
            if (c.ok() != explain(c).empty())
                fail("a refusal without a reason, or a reason with a coding", input);
            if (c.ok()) {
                if (!c.bands)
                    fail("a coding with no band count", input);
                for (int b = 1; b <= 6; ++b) {
                    const int s = c.bandSlots[static_cast<std::size_t>(b - 1)];
                    if (b <= bandsIn(*c.bands) ? !boxOffers(b, *c.bands, s) : s != 0)
                        fail("a colour the band's list does not offer", input);
                }
            }
            if (c.refusal == Refusal::TooManyFigures
                && !(compare(c.nearestBelow, parsed.value) < 0 && compare(parsed.value, c.nearestAbove) < 0))
                fail("the nearest codable values do not enclose the value", input);
        }
    }

    if (parsed.status == ParseStatus::Ok && !parsed.value.isZero()) {
        const SeriesCheck check = checkSeries(parsed.value, tolerance.hundredths);
        if (!check.standard && !(compare(check.below, parsed.value) < 0 && compare(parsed.value, check.above) < 0))
            fail("the nearest standard values do not enclose the value", input);
        const auto [low, high] = limits(parsed.value, tolerance.hundredths);
        if (!(compare(low, parsed.value) < 0 && compare(parsed.value, high) < 0))
            fail("the limits do not enclose the value", input);
        (void)seriesLine(check);
        (void)limitsLine(parsed.value, tolerance.hundredths);
    }
    (void)readNominalText(input);
    return 0;
}
