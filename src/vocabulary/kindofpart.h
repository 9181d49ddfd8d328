// SPDX-FileCopyrightText: 2026 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The kinds of part the program reads and composes: the one list the markings, the composer and
// the windows share.
enum class PartKind : std::uint8_t { Resistor, Capacitor, Coil };
