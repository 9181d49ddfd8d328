// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

class QComboBox;

// Workaround: Qt 6.4's Fusion style shows a combo box's list as a menu over the box with every
// row, ignoring maxVisibleItems; the style hint SH_ComboBox_Popup is Qt's own switch for it.
// Still needed while tst_mainwindow's theColorListDropsBelowItsBox fails without it.
//
// The colour boxes drop their lists down below the box, at most eight rows high with a
// scroll bar, whatever the desktop style would do (some show every row as a menu over the box).
class ColorListStyle : public QProxyStyle {
public:
    static constexpr int VisibleRows = 8;
    static constexpr int RowHeight = 13;

    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
        QStyleHintReturn* returnData = nullptr) const override;

    // Gives the box this style and the list's height; the rows take their height from fillColorBox.
    void apply(QComboBox* box);
};
