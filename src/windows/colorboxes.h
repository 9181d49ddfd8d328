// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>

#include <span>

#include "colors.h"

// Replaces the box's items by these colours, in their order, with nothing selected. Each item
// shows the colour's name and holds its slot as its data: the slot is what a pick reads.
void fillColorBox(QComboBox* box, std::span<const int> colors);

// The slot of the colour the box shows, 0 when it shows none.
int pickedSlot(const QComboBox* box);

// The box's index of the colour of this slot, -1 when the box does not offer it.
int findColor(const QComboBox* box, int slot);
