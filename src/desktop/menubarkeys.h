// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QMenuBar;

// Workaround: Qt 6.4's Fusion style answers SH_MenuBar_AltKeyNavigation with false and no style
// on Linux binds F10, so the menu bar cannot be reached from the keyboard. The style hint alone
// would give Alt but not F10, and Qt's own Alt handling opens no menu with the keyboard in it.
// Still needed while e2e_keyboard fails its F10 and lone-Alt steps without it.
//
// F10 and a lone Alt press (released without another key) put the keyboard into the menu
// bar; arrows and Enter then open and pick. The access keys are Cyrillic, so with a Latin
// layout this is the keyboard's way in to an item without a shortcut.
void leadKeyboardIntoMenuBar(QMenuBar* bar);
