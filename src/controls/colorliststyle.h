// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>
#include <QPointer>
#include <QProxyStyle>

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
    // A ColorListBox takes the style when its list first opens.
    void apply(QComboBox* box);
};

// A colour box (the window description's band boxes): it takes the list style that
// ColorListStyle::apply gives it when its list first opens. Given to the box at once, the style
// makes the box build its list (a view, its frame and scrollers) as the window is set up:
// 3.7 million instructions for six boxes before the first paint, for lists that are opened later
// if at all. The box looks the same either way: the style draws it as its base style does.
class ColorListBox : public QComboBox {
public:
    using QComboBox::QComboBox;

    void showPopup() override;

private:
    friend class ColorListStyle;
    QPointer<QStyle> listStyle_;
};
