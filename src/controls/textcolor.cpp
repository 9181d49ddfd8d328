// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "textcolor.h"

#include <QWidget>

void setTextColor(QWidget* widget, const QColor& color)
{
    QPalette p = widget->palette();
    if (p.color(QPalette::WindowText) == color)
        return;
    p.setColor(QPalette::WindowText, color);
    widget->setPalette(p);
}
