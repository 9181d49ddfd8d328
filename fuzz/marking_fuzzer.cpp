// SPDX-FileCopyrightText: 2026 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The reader and writer of the markings of capacitors, coils and resistors, fed any bytes as the
// typed marking. Invariants: nothing crashes or reads out of bounds; a marking reads or is refused
// with a reason, never both; each kind asked gets the same readings, its own first and within a
// kind the standard's first, each value normalised and not zero, each told in one line; every
// marking written for a value read reads back to that value as the same kind (colour bands through
// the band reader). Then the same bytes as a value made directly, an exponent (the first byte) and
// figures (the rest), whose markings read back to it too.

#include "coilbands.h"
#include "decimal.h"
#include "invariants.h"
#include "markings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using namespace markings;

namespace {

constexpr PartKind Kinds[] = {PartKind::Resistor, PartKind::Capacitor, PartKind::Coil};

bool readsBackTo(const Marking& m, PartKind kind, const Decimal& value)
{
    const Readings r = m.bands.empty() ? readMarking(m.text, kind) : readCoilBands(m.bands);
    for (const Reading& x : r.readings)
        if (x.kind == kind && x.value && *x.value == value)
            return true;
    return false;
}

void checkMarkings(PartKind kind, const Decimal& value, std::string_view input)
{
    for (char tolerance : {'\0', 'J', 'C'}) {
        // The value's figures as a voltage too, for the voltage codes.
        const std::optional<Decimal> volts = kind == PartKind::Capacitor ? std::optional(value) : std::nullopt;
        const Markings m = markingsOf(kind, value, tolerance, volts);
        if (m.markings.empty() && m.refusals.empty())
            fail("a value with neither a marking nor a reason", input);
        for (const Marking& k : m.markings)
            if (!readsBackTo(k, kind, value))
                fail("a marking written for a value reads otherwise", input);
    }
}

void checkMadeValue(std::string_view input)
{
    if (input.size() < 2)
        return;
    const int exponent = static_cast<std::int8_t>(input[0]) % 24;
    std::string digits;
    for (unsigned char c : input.substr(1, 6))
        digits += static_cast<char>('0' + c % 10);
    const Decimal value = valuecode::makeDecimal(digits, exponent - 12);
    if (value.isZero())
        return;
    for (PartKind kind : Kinds)
        checkMarkings(kind, value, input);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A marking is a few groups of a few characters.
    if (size > 64)
        return 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    checkMadeValue(input);
    std::size_t count = 0;
    for (PartKind kind : Kinds) {
        const Readings r = readMarking(input, kind);
        if (r.ok() == !r.refusal.empty())
            fail("a reading with a refusal, or neither", input);
        if (r.refusal.find('\n') != std::string::npos)
            fail("a refusal of more than one line", input);
        if (kind != Kinds[0] && r.readings.size() != count)
            fail("another kind asked, other readings", input);
        count = r.readings.size();
        bool ownKind = true;
        bool standard = true;
        PartKind current = kind;
        for (const Reading& reading : r.readings) {
            if (reading.kind != kind)
                ownKind = false;
            else if (!ownKind)
                fail("a reading of the asked kind after another kind's", input);
            if (reading.kind != current) {
                current = reading.kind;
                standard = true;
            }
            if (reading.standard && !standard)
                fail("a standard reading after a makers' one", input);
            standard = reading.standard;
            const std::string line = readingLine(reading);
            if (line.empty() || line.find('\n') != std::string::npos)
                fail("a reading not told in one line", input);
            if (!reading.value) {
                if (reading.voltage.empty() && reading.characteristic.empty())
                    fail("a reading that tells nothing", input);
                continue;
            }
            if (reading.value->isZero() || !normalised(*reading.value))
                fail("a value read is zero or not normalised", input);
            if (kind == reading.kind)
                checkMarkings(reading.kind, *reading.value, input);
        }
    }
    return 0;
}
