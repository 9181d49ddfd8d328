// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QStringList>

namespace helpdoc {

// The rows of the help document's table of colour values, one for each colour in the master
// order: its name, digit, multiplier in ohms, tolerance in percent and temperature coefficient
// in ppm/K, in the help text's inline markup, with a dash where the colour has no such meaning.
// Read from the vocabulary and the nominal library's own table, so the document cannot differ
// from what the program computes.
QList<QStringList> colorValueRows();

} // namespace helpdoc
