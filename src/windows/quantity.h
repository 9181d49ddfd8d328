// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

#include "decimal.h"

// A typed voltage or current in volts or amperes: "12", "3,3 В", "3.3V", "500 мВ", "1,5 мА",
// "200 мкА", "2 mA", "0,01 A". The unit letter (В or V for volts, А or A for amperes) may be left
// out; a prefix мк (u, µ) or м (m) before it scales the number. Nothing when it is not a number.
std::optional<valuecode::Decimal> readQuantity(const QString& typed, bool amperes);
