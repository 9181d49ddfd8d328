// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "colorboxes.h"

#include "colorliststyle.h"
#include "cp1251text.h"

void fillColorBox(QComboBox* box, std::span<const int> colors)
{
    box->clear();
    for (const int s : colors) {
        box->addItem(toQString(colorOfSlot(s)), s);
        box->setItemData(box->count() - 1, QSize(0, ColorListStyle::RowHeight), Qt::SizeHintRole);
    }
    // Adding to an empty box selects its first item; a colour box starts with none.
    box->setCurrentIndex(-1);
}

int pickedSlot(const QComboBox* box) { return box->currentIndex() < 0 ? slot::NotAColor : box->currentData().toInt(); }

int findColor(const QComboBox* box, int slot) { return isColorSlot(slot) ? box->findData(slot) : -1; }
