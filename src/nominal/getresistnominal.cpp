// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "nominal_api.h"
#include "nominaltext.h"

#include <algorithm>
#include <cstring>

namespace {

// A null pointer reads as the empty name; otherwise the length byte and only the bytes it counts.
BandBytes readBand(const unsigned char* shortString)
{
    if (shortString == nullptr)
        return {};
    return {shortString + 1, shortString[0]};
}

} // namespace

extern "C" VARNEL_NOMINAL_API void VARNEL_STDCALL GetResistNominal(const unsigned char* band1,
    const unsigned char* band2, const unsigned char* band3, const unsigned char* band4, const unsigned char* band5,
    const unsigned char* band6, unsigned char bands4, unsigned char bands5, unsigned char bands6,
    unsigned char* nominal, std::int32_t maxLength)
{
    if (nominal == nullptr)
        return;
    const TextBuffer text = nominalText(
        {readBand(band1), readBand(band2), readBand(band3), readBand(band4), readBand(band5), readBand(band6)}, bands4,
        bands5, bands6);
    const std::size_t room
        = maxLength <= 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(maxLength), NominalCapacity);
    const std::size_t length = std::min(room, text.view().size());
    nominal[0] = static_cast<unsigned char>(length);
    std::memcpy(nominal + 1, text.view().data(), length);
}
