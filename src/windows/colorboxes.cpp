// SPDX-License-Identifier: GPL-3.0-or-later
#include "bandcount.h"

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
