// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The compose engine's answers and refusals as the user reads them, in Russian: the engine hands
// exact values, the parts and their kind; every word and unit is written here.

#include <QString>

#include "compose.h"

namespace answertext {

// "4,7 кОм + (10 кОм ∥ 22 кОм)"
QString formula(const compose::Answer& a);
// "61,02 Ом": exact when the value ends within six significant figures, otherwise "≈" and the
// exact ratio rounded correctly to five significant figures.
QString value(const compose::Answer& a);
// Relative to the target, two figures correctly rounded: "+0,033 %", "−0,5 %" (U+2212), "0 %".
QString deviation(const compose::Answer& a);
// The worst case over the tolerance, rounded outwards to four figures: "55,4 … 66,9 Ом".
QString range(const compose::Answer& a);
// One line; empty when there is no refusal. `kind`: what the searched set is made of.
QString refusal(const compose::Result& r, compose::PartKind kind = compose::PartKind::Resistor);
QString refusal(const compose::SetResult& r);
QString refusal(const compose::DividerResult& r);

QString uOut(const compose::DividerAnswer& a);      // "5,0125 В"
QString deviation(const compose::DividerAnswer& a); // of the ratio
QString uOutRange(const compose::DividerAnswer& a); // "4,9 … 5,1 В"
QString current(const compose::DividerAnswer& a);   // "1,2 мА"
// Each part's power in an arm: "12 мВт", two parts "12 мВт и 8 мВт".
QString power(const std::vector<compose::Quantity>& parts);

// What a list's reader found amiss, one plain line ("Строка 1: «abc» — не номинал; …"); empty
// when nothing is.
QString listMessage(const compose::PartList& list, compose::PartKind kind = compose::PartKind::Resistor);

// The markings printed on a part of the kind, for the answer's parts: a capacitor's "104 / 100n",
// a coil's "4R7"; empty for a resistor (its colours and SMD codes are shown apart) and where none fits.
QString partMarking(compose::PartKind kind, const valuecode::Decimal& value);

// "1 номинал", "3 номинала", "2501 номинал", "25 номиналов".
QString valuesCount(std::size_t n);

} // namespace answertext
