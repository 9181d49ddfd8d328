// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Windows: the nominal library is bound as the program starts, by the full path of
// dll\Кельмира.dll beside the executable, with the wide-character calls.
//
// A load-time import would not do: the import table holds the library's name as bytes that
// the loader reads in the system's ANSI code page, so the Cyrillic name is found only where
// that code page happens to be 1251, and an imported name is searched for from the current
// folder too. Binding by the full path finds the program's own library from any current
// folder, under any code page, and nothing else in its place.

#include <string>

struct NominalBinding {
    enum class Outcome { Bound, LibraryMissing, FunctionMissing };
    Outcome outcome = Outcome::LibraryMissing;
    std::wstring libraryPath; // the full path that was tried
    std::wstring reason;      // the system's text for a library that could not be loaded
};

// Loads dll\Кельмира.dll from the folder of the running executable and binds GetResistNominal
// (nominal_api.h) to its function. Done once; later calls return the first outcome.
const NominalBinding& bindNominalLibrary();

// The message the user reads when the binding failed, in Russian; empty when it is bound.
std::wstring nominalBindingMessage(const NominalBinding& binding);
