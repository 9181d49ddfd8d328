// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QKeyEvent;

// Workaround: with a Cyrillic layout alone, Qt 6.4's xcb platform matches a shortcut by the
// letter the layout gives, so Ctrl and the key under "C" give Ctrl+С, which nothing knows. Still
// needed while e2e_keyboard's Russian-only layout steps fail without the filter.
//
// Letter shortcuts by the key's place, whatever the keyboard layout: with only a Cyrillic
// layout the key under "C" gives Ctrl+С, which no shortcut or edit knows. Qt finds the Latin
// letter by itself where the keyboard has a Latin layout besides (us,ru), so no second,
// Cyrillic shortcut is made: that would make the pair ambiguous there and neither would fire.
// Installed on the application, this turns a Ctrl key press that no shortcut took into the
// Latin letter of its place: the window's action with that shortcut runs, or else the
// focused control receives the press as that letter (Ctrl+C in an edit copies).
class KeyPositionShortcuts : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The Qt key of the Latin letter on the key pressed, on a keyboard of the usual
// arrangement; 0 for a key that bears no letter.
int latinLetterAt(const QKeyEvent& event);
