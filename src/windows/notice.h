// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The notice that scrolls along the contact label.
QString noticeText();

// One step of the scroll: the first character moves to the end. A caption is held to
// 255 characters, so a longer one first loses its head and its tail past the 256th.
QString turnNotice(const QString& caption);
