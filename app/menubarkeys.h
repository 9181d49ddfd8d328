// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QMenuBar;

// F10 opens the first menu with the keyboard in the bar; a lone Alt press (released without
// another key) highlights the first item, Qt's own way. Arrows and Enter then open and pick. The access keys are
// Cyrillic, so with a Latin layout this is the keyboard's way in to an item without a shortcut.
void leadKeyboardIntoMenuBar(QMenuBar* bar);
