// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The compose engine in one include: own part lists, sets of parts, the search and the divider.

#include "divider.h"
#include "partkind.h"
#include "partlist.h"
#include "parts.h"
#include "search.h"
