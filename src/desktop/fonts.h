// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// Workaround for the desktop, not Qt: Linux installs rarely have the classic Windows families, and
// Qt 6.4's own fallback (DejaVu) is wider. Still needed while tst_highdpi_package_fonts finds
// captions cut without the substitutes.
//
// The windows are laid out for the classic Windows fonts by their names. Where those are
// missing, metric-compatible families keep the captions inside their stored bounds.
//
// On Windows the descriptions' MS Sans Serif is a bitmap font that does not scale, and is missing
// altogether where Windows' own fonts are (Wine): Qt then draws its texts in the first font it
// finds for the script, a wide serif under Wine, and cuts them. It is drawn in the family that
// windowsSansSerif chooses among those Qt can scale; Times New Roman CYR, a name from Windows'
// own table of substitutes that Qt does not read, in Times New Roman; and the system's UI fonts,
// where their names have no font behind them (MS Shell Dlg under Wine without Tahoma), in the
// face the system selects for them. Still needed while tst_windowfonts under Wine
// (wine_checks.sh) finds texts drawn in another family than the one their widget asks for.
void installFontSubstitutes();

// The family that draws on Windows what the descriptions write in MS Sans Serif: the first of
// Microsoft Sans Serif (Windows' own scalable kin of it), Tahoma and the system's UI family that
// `drawable` (the families that can be drawn at any size) holds, as spelled there; names compare
// ignoring case, as Qt's do. The UI family where it holds none of them.
QString windowsSansSerif(const QStringList& drawable, const QString& uiFamily);
