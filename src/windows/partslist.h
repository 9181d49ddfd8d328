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
#include "shapes.h"

class QLabel;
class QTreeWidget;
class QWidget;

// The parts of a chosen answer, as "Составить" and "Делитель" show them: one row a value (with
// how many of it), its band colours drawn as the first page's strip with their names, and the
// codes printed on parts without bands.

// Of the tolerances the band lists offer, the one nearest to the set's (20 % gives 10 %).
int nearestBandTolerance(int toleranceHundredths);

// Fills the list (columns "Деталь", "Цвета", "Код SMD") with the distinct values of `parts`, the
// first row chosen; each row holds its value for readingOfChosenPart. Capacitors and coils have
// no colours here: their column "Цвета" stays empty (the page hides it) and the third holds the
// codes printed on them (answertext::partMarking).
void showParts(QTreeWidget* list, const std::vector<valuecode::Decimal>& parts, int toleranceHundredths,
    compose::PartKind kind = compose::PartKind::Resistor);

// The coding of the chosen row's part for the main window; nothing when no row is chosen, its
// value has no colours or it is no resistor.
std::optional<Reading> readingOfChosenPart(const QTreeWidget* list, int toleranceHundredths);

// Each column of the list as wide as its widest text, so that no text is cut (a narrow list
// scrolls sideways), and the list `rows` rows high at least; a list that grows takes what room the
// page has beyond that.
enum class ListHeight { Fixed, Grows };
void sizeList(QTreeWidget* list, int rows, ListHeight height);

// The rows chosen (all rows when none is) as text: one row a line, the shown columns apart by tabs.
QString rowsAsText(const QTreeWidget* list);

// The codes printed on a part without bands that mark this value at this tolerance ("нет" for
// none): an EIA-96 code says 1 %, so it marks only a value of 1 %.
QString markingCodes(const valuecode::Decimal& value, int toleranceHundredths);

// Ctrl+C on the list copies rowsAsText to the clipboard.
void copyRowsOnCtrlC(QTreeWidget* list);

// Lays out a page's result line: the page's width, two lines high or as many as its text needs.
void useResultLine(QLabel* line);

// A page's result line: the whole text also in its tool tip (the line may cut it) and for screen readers.
void showResultLine(QLabel* line, const QString& text);

// Workaround: the window asks for its installed family without fallback fonts
// (askForInstalledFamilies), and Liberation Sans and MS Sans Serif lack the "∥" (U+2225) the
// formulas use, drawn then as a box, or, let fall back, from a font taller than the row that runs
// into its neighbours; see that it is still needed by leaving this out and looking at a formula
// with a parallel join. These controls take one installed sans that has the glyph, at their own
// size, so that the row's height is measured with the font that draws it; only where none is
// installed do they fall back.
void useFormulaFont(std::initializer_list<QWidget*> controls);
