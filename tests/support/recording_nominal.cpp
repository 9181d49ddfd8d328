// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording_nominal.h"

#include <algorithm>
#include <cstring>

#include "nominal_api.h"

namespace recorder {
std::vector<RecordedCall> calls;
std::optional<std::string> reply;

void reset()
{
    calls.clear();
    reply.reset();
}
} // namespace recorder

extern "C" void VARNEL_STDCALL GetResistNominal(const unsigned char* band1, const unsigned char* band2,
    const unsigned char* band3, const unsigned char* band4, const unsigned char* band5, const unsigned char* band6,
    unsigned char bands4, unsigned char bands5, unsigned char bands6, unsigned char* nominal, std::int32_t maxLength)
{
    RecordedCall call;
    const unsigned char* bands[] = {band1, band2, band3, band4, band5, band6};
    for (int k = 0; k < 6; ++k) {
        if (bands[k])
            call.bands[k] = std::string(reinterpret_cast<const char*>(bands[k] + 1), bands[k][0]);
    }
    call.bands4 = bands4;
    call.bands5 = bands5;
    call.bands6 = bands6;
    call.nullResult = nominal == nullptr;
    call.maxLength = maxLength;
    recorder::calls.push_back(call);

    if (nominal && recorder::reply) {
        const std::size_t n = std::min<std::size_t>(recorder::reply->size(), 44);
        nominal[0] = static_cast<unsigned char>(n);
        std::memcpy(nominal + 1, recorder::reply->data(), n);
    }
}
