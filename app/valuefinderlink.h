#pragma once

class MainWindow;
class ValueFinderWindow;

// Opens the window "Подбор номинала" over the main window: made on the first call, later
// shown again where the user left it. It follows the main window's reading, and its colours
// go into the main window through the same radio buttons and colour boxes a user works.
ValueFinderWindow* openValueFinder(MainWindow* form);
