// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The system's reason for a failed call, from its errno, in Russian like the program's
// other texts, whatever the locale the program runs in.
QString systemReason(int error);
