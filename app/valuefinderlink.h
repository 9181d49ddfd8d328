// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class MainWindow;
class ValueFinderWindow;

// Makes the window "Подбор номинала" for the main window, which owns it and shows it, first
// beside it. It follows the main window's reading, and its colours go into the main window
// through the same radio buttons and colour boxes a user works.
ValueFinderWindow* makeValueFinder(MainWindow* form);
