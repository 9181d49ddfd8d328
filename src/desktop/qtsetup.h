// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

// Qt's own texts (dialog buttons and titles, context menus, message-box buttons) in Russian,
// like the program's, whatever the user's locale. The translator is owned by app.
void installRussianQtTexts(QCoreApplication& app);

// Workaround: Qt 6.4's widget file dialog writes ~/.config/QtProject.conf when it is destroyed.
// Still needed while install_deb and e2e_gnome_theme find that file in the home after a save.
// The program keeps no settings between runs. Qt's widget file dialog stores its history,
// last folder and view in the user's "QtProject" settings when it is destroyed and reads
// them back next time; this points those settings at a place where no file can be made,
// so they live in memory for the run only.
void keepQtSettingsInMemory();

// Workaround: Qt 6.4's styles derive their palette from the desktop's colour scheme, dark ones
// included, while the pictures are drawn for a light ground. Still needed while e2e_dark finds
// dark grounds without it.
// Both windows, their dialogs and menus keep the style's standard light palette whatever
// colour scheme the desktop has: the pictures, links and captions are drawn for a light
// ground, and the copied picture must not change with the desktop's scheme.
void keepLightPalette();
