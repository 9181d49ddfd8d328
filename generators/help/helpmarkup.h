// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// The help text's own small markup (described at the top of varnel-help.txt), parsed into
// a flat list of blocks that the RTF writer lays out one after another.
namespace helpdoc {

struct Block {
    enum class Kind { Title, Subtitle, Contents, Heading, Paragraph, Note, Bullet, Step, Table };

    Kind kind = Kind::Paragraph;
    QString text;            // inline markup; empty for Contents and Table
    int level = 0;           // Heading: 1 for a section, 2 for a subsection
    QString number;          // Heading: "2" or "2.1"; Step: its number as written
    QList<QStringList> rows; // Table: cells in inline markup
    bool headerRow = false;  // Table: the first row is a header
    QList<int> widths;       // Table: relative column widths, empty for equal columns
};

struct ParseResult {
    QList<Block> blocks;
    QString error; // "line N: ..." when the text cannot be laid out
};

// Rows that the generator makes rather than the help text states, by name.
using GeneratedRows = QMap<QString, QList<QStringList>>;

// Every {{NAME}} outside comments is replaced by its value first; a name without a value is
// an error, so a typo in the help text stops the build instead of reaching the reader. A line
// [rows NAME] adds the rows given under that name to the table above it.
ParseResult parseHelp(const QString& text, const QMap<QString, QString>& values, const GeneratedRows& rows = {});

} // namespace helpdoc
