// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Windows: a test binds the nominal library in dll\ beside it before its first test, as the
// program does before its first window.
#include <cstdio>
#include <cstdlib>

#include "nominalbinding.h"

namespace {

const bool bound = [] {
    const NominalBinding& binding = bindNominalLibrary();
    if (binding.outcome != NominalBinding::Outcome::Bound) {
        std::fputws(nominalBindingMessage(binding).c_str(), stderr);
        std::exit(127);
    }
    return true;
}();

} // namespace
