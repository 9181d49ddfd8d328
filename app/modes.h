#pragma once

#include <QComboBox>

#include <span>

#include "colors.h"

// Replaces the box's items by these names, in their order, with nothing selected.
void fillColourBox(QComboBox* box, std::span<const ColorName> names);

// Refill the lists of bands 3 and 4 of Form1 for four bands, or for five and six.
void ComboFill4();
void ComboFill56();
