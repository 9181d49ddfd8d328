// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <Qt>

// The flags of a window of fixed size: a title bar with the system menu and the close box, no
// maximize box, and the hint that keeps Windows from offering to resize it. kind is Qt::Window or
// Qt::Dialog, with Qt::WindowMinimizeButtonHint where the window can be minimized.
constexpr Qt::WindowFlags fixedSizeWindowFlags(Qt::WindowFlags kind)
{
    return kind | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
        | Qt::MSWindowsFixedSizeDialogHint;
}
