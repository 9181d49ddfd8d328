// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "helpmarkup.h"

#include <QByteArray>

namespace helpdoc {

// Lays the blocks out as an RTF document for an A4 page: title, a contents list whose
// entries jump to their sections, numbered headings in the "heading 1/2" styles (so Word's
// navigation pane and Writer's navigator list them), paragraphs, lists, notes and ruled
// tables, with page numbers in the footer. The output depends on the blocks alone: no date,
// no author, nothing from the machine, so the same text always gives the same bytes.
// Returns false with *error set when some inline markup is malformed.
bool writeRtf(const QList<Block>& blocks, QByteArray* out, QString* error);

} // namespace helpdoc
