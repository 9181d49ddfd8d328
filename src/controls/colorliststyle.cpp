// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "colorliststyle.h"

#include <QComboBox>

int ColorListStyle::styleHint(
    StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* returnData) const
{
    if (hint == SH_ComboBox_Popup)
        return 0; // a list below the box, not a menu over it
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void ColorListStyle::apply(QComboBox* box)
{
    if (auto* listBox = dynamic_cast<ColorListBox*>(box))
        listBox->listStyle_ = this;
    else
        box->setStyle(this);
    box->setMaxVisibleItems(VisibleRows);
}

void ColorListBox::showPopup()
{
    // Every way of opening the list comes here: a click, F4 or Alt+Down, a screen reader's press.
    if (listStyle_ && style() != listStyle_)
        setStyle(listStyle_);
    QComboBox::showPopup();
}
