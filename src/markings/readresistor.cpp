// SPDX-FileCopyrightText: 2026 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "groups.h"
#include "letters.h"
#include "smd.h"
#include "text.h"

#include <array>

namespace markings {

namespace {

constexpr std::array<MarkLetter, 14> ResistorMarks = {{
    {U'R', 0, "буквенный код (МЭК)", true},
    {U'r', 0, "буквенный код (МЭК)", true},
    {U'Е', 0, "буквенный код, Е вместо R (до 1984 г.)", false},
    {U'K', 3, "буквенный код (МЭК)", true},
    {U'k', 3, "буквенный код (МЭК)", true},
    {U'К', 3, "буквенный код, русские буквы", true},
    {U'M', 6, "буквенный код (МЭК)", true},
    {U'М', 6, "буквенный код, русские буквы", true},
    {U'G', 9, "буквенный код (МЭК)", true},
    {U'g', 9, "буквенный код (МЭК)", true},
    {U'Г', 9, "буквенный код, русские буквы", true},
    {U'T', 12, "буквенный код (МЭК)", true},
    {U'Т', 12, "буквенный код, русские буквы", true},
    {U'е', 0, "буквенный код, Е вместо R (до 1984 г.)", false},
}};

std::string percent(int hundredths)
{
    return "±" + valuecode::formatNumber(valuecode::makeDecimal(std::to_string(hundredths), -2), 0) + " %";
}

} // namespace

std::optional<LetterCodeRead> letterCodeOf(TextView t)
{
    const std::size_t j = digitsFrom(t, 0);
    if (j >= t.size() || j > 3)
        return std::nullopt;
    const std::size_t k = digitsFrom(t, j + 1);
    if (k - 1 == 0 || k - 1 > 4 || k + 1 < t.size())
        return std::nullopt;
    const ToleranceLetter* tol = nullptr;
    if (k + 1 == t.size()) {
        tol = toleranceLetter(t[k]);
        if (!tol || tol->resistorHundredths == 0)
            return std::nullopt;
    }
    for (const MarkLetter& m : ResistorMarks)
        if (m.letter == t[j])
            return LetterCodeRead {fromDigits(t.substr(0, j), t.substr(j + 1, k - j - 1), m.power), &m, tol};
    return std::nullopt;
}

std::vector<Part> resistorParts(TextView t)
{
    std::vector<Part> out;
    if (const auto code = letterCodeOf(t)) {
        Part p {code->value, {}, {}, {}, std::string(code->mark->why), {}, code->mark->standard};
        if (code->tolerance)
            p.tolerance = percent(code->tolerance->resistorHundredths);
        out.push_back(p);
    }
    // The codes of resistors without bands: "104", "4R7", "01C".
    const valuecode::SmdReading smd = valuecode::readSmdCode(encodeUtf8(t));
    if (smd.ok() && !smd.value.isZero()) {
        Part p {smd.value, {}, {}, {}, "код SMD"};
        if (smd.toleranceHundredths != 0)
            p.tolerance = percent(smd.toleranceHundredths);
        out.push_back(p);
    }
    return out;
}

} // namespace markings
