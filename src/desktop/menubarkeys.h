// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QMenuBar;

// Workaround: Qt 6.4 leaves F10 to the platform, and no Linux platform binds it for Qt, so the
// menu bar has no key that opens its first menu. Still needed while e2e_keyboard fails its F10
// step without it. A lone Alt needs nothing here: it is Qt's own (SH_MenuBar_AltKeyNavigation).
//
// F10 opens the first menu with the keyboard in the bar; a lone Alt press (released without
// another key) highlights the first item, Qt's own way. Arrows and Enter then open and pick. The
// access keys are Cyrillic, so with a Latin layout this is the keyboard's way in to an item
// without a shortcut.
void leadKeyboardIntoMenuBar(QMenuBar* bar);
