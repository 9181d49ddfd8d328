// SPDX-FileCopyrightText: 2026 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Typed text arrives as UTF-8 and is read code point by code point: the one decoder and encoder
// the readers of values, codes and markings share.

#include <optional>
#include <string>
#include <string_view>

namespace valuecode {

// The code points of well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF),
// or nothing.
std::optional<std::u32string> decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);

} // namespace valuecode
