// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzzinput.h"
#include "nominal_api.h"
#include "textform.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

namespace {

[[noreturn]] void fail(const char* what, const unsigned char* result)
{
    std::fprintf(stderr, "invariant broken: %s; text of %u bytes:", what, unsigned(result[0]));
    for (unsigned i = 1; i <= result[0]; ++i)
        std::fprintf(stderr, " %02x", result[i]);
    std::fprintf(stderr, "\n");
    std::abort();
}

// The program's buffer: a length byte and 44 characters, nothing after it.
std::unique_ptr<unsigned char[]> callLibrary(const FuzzCall& call)
{
    auto result = std::make_unique<unsigned char[]>(45);
    GetResistNominal(call.band(0), call.band(1), call.band(2), call.band(3), call.band(4), call.band(5), call.bands4,
        call.bands5, call.bands6, result.get(), call.maxLength);
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const FuzzCall call = decodeFuzzCall(data, size);
    const auto result = callLibrary(call);

    const int room = std::clamp<std::int32_t>(call.maxLength, 0, NominalCapacity);
    if (result[0] > room)
        fail("longer than maxLength allows", result.get());

    const int flags = (call.bands4 == 1 && call.bands5 == 0 && call.bands6 == 0)
        + (call.bands4 == 0 && call.bands5 == 1 && call.bands6 == 0)
        + (call.bands4 == 0 && call.bands5 == 0 && call.bands6 == 1);
    // Every full text is shorter than 44 characters, so with all the room there is no cut.
    const std::string_view text(reinterpret_cast<const char*>(result.get() + 1), result[0]);
    if (!isNominalText(text, flags == 1, room < NominalCapacity))
        fail("not a text of the library", result.get());

    const auto again = callLibrary(call);
    if (std::memcmp(result.get(), again.get(), 1 + result[0]) != 0)
        fail("the same input gave another text", again.get());
    return 0;
}
