// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "parts.h"

namespace compose {

int impliedToleranceHundredths(SeriesName s)
{
    switch (s) {
    case SeriesName::E3:
    case SeriesName::E6:
        return 2000;
    case SeriesName::E12:
        return 1000;
    case SeriesName::E24:
        return 500;
    case SeriesName::E48:
        return 200;
    case SeriesName::E96:
        return 100;
    case SeriesName::E192:
        return 50;
    }
    return 500;
}

std::string seriesNameText(SeriesName s)
{
    static const char* const names[] = {"E3", "E6", "E12", "E24", "E48", "E96", "E192"};
    return names[static_cast<int>(s)];
}

} // namespace compose
