// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// Workaround: for a family that is not installed Qt 6.4 runs a fontconfig search over every font
// before it tries the substitutes: 15 fallback searches (22.6 million instructions) to the first
// paint against 1 (bench/README.md, bench/count.sh). Still needed while bench/count.sh counts
// more fallback searches with setUpWithInstalledFamilies reduced to setupUi.
//
// The window descriptions name classic families ("MS Sans Serif", "Times New Roman") that a
// Linux desktop rarely has; their substitutes (QFont::insertSubstitutions) name the installed,
// metric-compatible ones. Qt looks for a missing family by a fontconfig search over every
// installed font, once per family, style and hint, before it tries the substitutes, and builds a
// fallback list by another such search for every font it loads. This makes the window's widgets
// ask for the first installed substitute by name, and, where that family writes both Latin and
// Cyrillic, without falling back to other fonts: the same fonts draw the same captions, without
// the searches (a tenth of the start-up). Widgets whose family is installed are left alone, but
// for a family of bitmaps that do not scale, which counts as missing: on Windows MS Sans Serif is
// one, and Qt, finding it listed, would never try its substitute itself.
void askForInstalledFamilies(QWidget* window);

// The same for one widget.
void askForInstalledFamily(QWidget* widget);

// From now on the window asks for the installed family whenever its own font changes. Its
// description sets that font first: set up after this, the controls made after it inherit the
// installed family, and a text box, which measures its font as it is made, never asks for the
// missing one.
void followInstalledFamily(QWidget* window);

// How each window is made from its description (a uic class): with the installed families
// followed from before its first control and asked for by every control once all are made.
template <class Description, class Window>
void setUpWithInstalledFamilies(Description& description, Window* window)
{
    followInstalledFamily(window);
    description.setupUi(window);
    askForInstalledFamilies(window);
}
