// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The binding of the nominal library: the one declaration of GetResistNominal.
//
// Every string that crosses is cp1251 with its length in the first byte. The six band
// names may be up to 255 characters; the result buffer holds a length byte and
// NominalCapacity characters. The program always passes NominalMaxLength as maxLength.

#include <cstdint>

#if defined(_WIN32) && !defined(_WIN64)
#define VARNEL_STDCALL __stdcall
#else
#define VARNEL_STDCALL
#endif

#if defined(_WIN32)
#if defined(VARNEL_NOMINAL_BUILD)
#define VARNEL_NOMINAL_API __declspec(dllexport)
#elif defined(VARNEL_NOMINAL_BOUND_AT_START)
// The 64-bit Windows program binds the library itself as it starts (nominalbinding.h), so
// GetResistNominal is an ordinary function of the program that calls on into the library.
#define VARNEL_NOMINAL_API
#else
#define VARNEL_NOMINAL_API __declspec(dllimport)
#endif
#else
#define VARNEL_NOMINAL_API __attribute__((visibility("default")))
#endif

inline constexpr int NominalCapacity = 44;  // characters the result buffer holds
inline constexpr int NominalMaxLength = 40; // the length the program asks for

extern "C" VARNEL_NOMINAL_API void VARNEL_STDCALL GetResistNominal(const unsigned char* band1,
    const unsigned char* band2, const unsigned char* band3, const unsigned char* band4, const unsigned char* band5,
    const unsigned char* band6, unsigned char bands4, unsigned char bands5, unsigned char bands6,
    unsigned char* nominal, std::int32_t maxLength);
