// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The windows are laid out for the classic Windows fonts by their names. Where those are
// missing, metric-compatible families keep the captions inside their stored bounds.
void installFontSubstitutes();
