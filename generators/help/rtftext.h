// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Text into RTF. The document declares code page 1251, and every character outside ASCII
// is written as an escape (\'xx for cp1251 characters, \uN for the few others), so the file
// itself is plain ASCII and reads the same in any editor and under any locale.
namespace helpdoc {

// Plain text: escapes RTF's special characters and everything outside ASCII.
QByteArray rtfPlain(QStringView text);

// Inline markup of the help text: **bold**, ^{superscript}, [text](address), ~ as a
// non-breaking blank. Returns false with *error set for an unclosed construct.
bool rtfInline(QStringView markup, QByteArray* out, QString* error);

// The help text with its inline markup removed, as the reader sees it (contents entries
// and the document's title property need it).
QString plainOf(QStringView markup);

} // namespace helpdoc
