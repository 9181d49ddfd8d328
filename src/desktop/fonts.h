// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Workaround for the desktop, not Qt: Linux installs rarely have the classic Windows families, and
// Qt 6.4's own fallback (DejaVu) is wider. Still needed while tst_highdpi_package_fonts finds
// captions cut without the substitutes.
//
// The windows are laid out for the classic Windows fonts by their names. Where those are
// missing, metric-compatible families keep the captions inside their stored bounds.
void installFontSubstitutes();
