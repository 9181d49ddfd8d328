// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "colorboxes.h"

#include "colorliststyle.h"
#include "cp1251text.h"

void fillColorBox(QComboBox* box, std::span<const ColorName> names)
{
    box->clear();
    for (const ColorName& name : names) {
        box->addItem(toQString(name));
        box->setItemData(box->count() - 1, QSize(0, ColorListStyle::RowHeight), Qt::SizeHintRole);
    }
    // Adding to an empty box selects its first item; a colour box starts with none.
    box->setCurrentIndex(-1);
}

int pickedSlot(const QComboBox* box)
{
    if (box->currentIndex() < 0)
        return 0;
    const QByteArray bytes = toCp1251(box->currentText());
    return colorSlot(reinterpret_cast<const unsigned char*>(bytes.constData()), static_cast<std::size_t>(bytes.size()));
}

int findColor(const QComboBox* box, int slot)
{
    if (slot < 1 || slot > static_cast<int>(AllColors.size()))
        return -1;
    return box->findText(toQString(colorOfSlot(slot)));
}
