// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>
#include <vector>

#include "coding.h"
#include "reading.h"

class QLabel;
class QTreeWidget;
class QWidget;

// The parts of a chosen answer, as "Составить" and "Делитель" show them: one row a value (with
// how many of it), its band colours drawn as the first page's strip with their names, and the
// codes printed on parts without bands.

// Of the tolerances the band lists offer, the one nearest to the set's (20 % gives 10 %).
int nearestBandTolerance(int toleranceHundredths);

// Fills the list (columns "Деталь", "Цвета", "Код SMD") with the distinct values of `parts`, the
// first row chosen; each row holds its value for readingOfChosenPart.
void showParts(QTreeWidget* list, const std::vector<valuecode::Decimal>& parts, int toleranceHundredths);

// The coding of the chosen row's part for the main window; nothing when no row is chosen or its
// value has no colours.
std::optional<Reading> readingOfChosenPart(const QTreeWidget* list, int toleranceHundredths);

// Sizes the list for `rows` rows and as wide as its columns at `columnChars` average characters
// each (or their headings, where wider). A column with a text in `widest` (the widest text of a
// column whose texts have a bound, such as a value with its unit) is as wide as that text, so its
// texts always show whole; the other columns share what is left as their characters go, the last
// one taking what the page adds.
void sizeList(QTreeWidget* list, const std::vector<int>& columnChars, int rows, const QStringList& widest = {});

// The rows chosen (all rows when none is) as text: one row a line, columns apart by tabs.
QString rowsAsText(const QTreeWidget* list);

// The codes printed on a part without bands that mark this value at this tolerance ("нет" for
// none): an EIA-96 code says 1 %, so it marks only a value of 1 %.
QString markingCodes(const valuecode::Decimal& value, int toleranceHundredths);

// Ctrl+C on the list copies rowsAsText to the clipboard.
void copyRowsOnCtrlC(QTreeWidget* list);

// A page's result line: the whole text also in its tool tip (the line may cut it) and for screen readers.
void showResultLine(QLabel* line, const QString& text);

// Workaround: the window asks for its installed family without fallback fonts
// (askForInstalledFamilies), and Liberation Sans and MS Sans Serif lack the "∥" (U+2225) the
// answers' formulas use, drawn then as a box; see that it is still needed by leaving this out
// and looking at a formula with a parallel join. These controls may fall back to another font.
void letFontsFallBack(std::initializer_list<QWidget*> controls);
