// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QMenuBar;

// F10 and a lone Alt press (released without another key) put the keyboard into the menu
// bar; arrows and Enter then open and pick. The access keys are Cyrillic, so with a Latin
// layout this is the keyboard's way in to an item without a shortcut.
void leadKeyboardIntoMenuBar(QMenuBar* bar);
