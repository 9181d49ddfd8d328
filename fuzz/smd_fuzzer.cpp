// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The reader of the codes printed on resistors without bands, fed any bytes as the typed code.
// Invariants: nothing crashes or reads out of bounds; a reading is a normalised value, zero
// only for the jumper and with 1 % only from EIA-96, told in one line that begins with "=",
// and a refusal in one line that does not; every code written for a value read reads back to
// that value, and so does the value's own text as the value field parses it. Then the same bytes
// as a value made directly, an exponent (the first four bytes) and figures (the rest), which
// reaches exponents no code does: its codes, if any, read back to it, and a value outside what the
// codes mark gets none, without building anything from the exponent.

#include "decimal.h"
#include "invariants.h"
#include "smd.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

using namespace valuecode;

namespace {

// Any exponent, with figures in normal form (no zero first or last).
void checkMadeValue(std::string_view input)
{
    if (input.size() < 5)
        return;
    std::int32_t exponent = 0;
    std::memcpy(&exponent, input.data(), sizeof exponent);
    std::string digits;
    for (unsigned char c : input.substr(4))
        digits += static_cast<char>('0' + c % 10);
    digits.erase(0, digits.find_first_not_of('0'));
    digits.erase(digits.find_last_not_of('0') + 1);
    if (digits.empty())
        return;
    const Decimal value {digits, exponent};
    const long long magnitude = static_cast<long long>(digits.size()) + exponent - 1;
    const auto codes = smdCodes(value);
    if (!codes.empty() && (digits.size() > 3 || magnitude < -3 || magnitude > 11))
        fail("a code for a value no code can mark", input);
    for (const SmdCode& code : codes) {
        const SmdReading back = readSmdCode(code.text);
        if (!back.ok() || !(back.value == value) || back.form != code.form)
            fail("a code written for a value made directly reads otherwise", input);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A code is a few characters; longer inputs only add blanks or more of the same.
    if (size > 64)
        return 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    checkMadeValue(input);
    const SmdReading r = readSmdCode(input);
    const std::string line = smdLine(r);
    if (line.empty() || line.find('\n') != std::string::npos)
        fail("not one line", input);
    if (r.ok() != line.starts_with("="))
        fail("a reading not told as a value, or a refusal told as one", input);
    if (!r.ok()) {
        if (!r.value.isZero() || r.toleranceHundredths != 0)
            fail("a refused code left a value", input);
        return 0;
    }
    if (!normalised(r.value))
        fail("a value read is not normalised", input);
    if (r.value.isZero() != (r.form == SmdForm::Jumper))
        fail("zero other than the jumper, or a jumper that is not zero", input);
    if ((r.toleranceHundredths == 100) != (r.form == SmdForm::Eia96) || (r.toleranceHundredths % 100) != 0)
        fail("a tolerance not from EIA-96", input);
    if (r.length < 1 || r.length > 4)
        fail("a code read of an impossible length", input);

    const auto codes = smdCodes(r.value);
    if (codes.empty())
        fail("a value read that no code is written for", input);
    for (const SmdCode& code : codes) {
        const SmdReading back = readSmdCode(code.text);
        if (!back.ok() || !(back.value == r.value) || back.form != code.form)
            fail("a code written for the value reads otherwise", input);
    }
    const Parsed typed = parseValue(formatValue(r.value));
    if (typed.status != ParseStatus::Ok || !(typed.value == r.value))
        fail("the value's text does not parse back to it", input);
    return 0;
}
