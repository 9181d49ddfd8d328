// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A library that takes the nominal library's file name but exports nothing, GetResistNominal
// included: the loader must refuse to start the program with it in dll/, and must never pick
// it from LD_LIBRARY_PATH over the program's own.
