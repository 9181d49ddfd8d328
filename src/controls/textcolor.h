// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

class QWidget;

// Gives the widget's text (a label's caption) this colour; a widget that already shows it is
// left alone, so nothing repaints when nothing changes.
void setTextColor(QWidget* widget, const QColor& color);
