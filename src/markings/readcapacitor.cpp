// SPDX-FileCopyrightText: 2026 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "characteristic.h"
#include "groups.h"
#include "letters.h"
#include "text.h"

#include <array>

namespace markings {

namespace {

// The value at the start of a marking, up to `end`.
struct Core {
    Core(std::size_t e, Decimal v, std::string w, bool s = true)
        : end(e)
        , value(std::move(v))
        , why(std::move(w))
        , standard(s)
    {
    }
    std::size_t end;
    Decimal value;
    std::string why;
    bool standard = true;
    std::string warning;
    bool unitLetterLast = false; // "470µ": an F after it is the unit, not a tolerance
    bool threeDigits = false;
};

void digitCores(TextView t, std::size_t i, std::vector<Core>& out)
{
    const std::size_t j = digitsFrom(t, i);
    const std::size_t n = j - i;
    if (n == 3 && t[i] != U'0') {
        const int c = static_cast<int>(t[i + 2] - U'0');
        Core core {j, {}, "код из трёх цифр, пФ"};
        core.threeDigits = true;
        int power = c;
        if (c == 8 || c == 9) {
            power = c - 10;
        } else if (c == 7) {
            core.standard = false;
            core.why = "код из трёх цифр, пФ, множитель 7 у производителей танталовых";
            core.warning = "множитель 7 в таблицах стандарта не используется";
        }
        core.value = fromDigits(t.substr(i, 2), {}, power - 12);
        out.push_back(core);
    } else if (n >= 1 && n <= 2) {
        out.push_back({j, fromDigits(t.substr(i, n), {}, -12), "число пикофарад"});
    }
}

void decimalCores(TextView t, std::size_t i, std::vector<Core>& out)
{
    const std::size_t j = digitsFrom(t, i);
    if (j >= t.size() || (t[j] != U'.' && t[j] != U','))
        return;
    const std::size_t k = digitsFrom(t, j + 1);
    if (k == j + 1)
        return;
    out.push_back({k, fromDigits(t.substr(i, j - i), t.substr(j + 1, k - j - 1), -6), "дробь без единицы — мкФ"});
}

constexpr std::array<MarkLetter, 19> CapacitorMarks = {{
    {U'p', -12, "буква вместо запятой (МЭК)", true},
    {U'P', -12, "буква вместо запятой (МЭК)", true},
    {U'n', -9, "буква вместо запятой (МЭК)", true},
    {U'N', -9, "буква вместо запятой (МЭК)", true},
    {U'u', -6, "буква вместо запятой (МЭК)", true},
    {U'U', -6, "буква вместо запятой (МЭК)", true},
    {U'µ', -6, "буква вместо запятой (МЭК)", true},
    {U'μ', -6, "буква вместо запятой (МЭК)", true},
    {U'm', -3, "m — миллифарады (МЭК)", true},
    {U'm', -6, "m — микрофарады (советская привычка)", false},
    {U'F', 0, "буква вместо запятой (МЭК)", true},
    {U'П', -12, "советская маркировка", true},
    {U'п', -12, "советская маркировка", true},
    {U'Н', -9, "советская маркировка", true},
    {U'н', -9, "советская маркировка", true},
    {U'М', -6, "советская маркировка", true},
    {U'м', -6, "советская маркировка", true},
    {U'R', -12, "R вместо запятой, пФ (производители)", false},
    {U'r', -12, "R вместо запятой, пФ (производители)", false},
}};

void letterCores(TextView t, std::size_t i, std::vector<Core>& out)
{
    const std::size_t j = digitsFrom(t, i);
    if (j >= t.size())
        return;
    const std::size_t k = digitsFrom(t, j + 1);
    const std::size_t whole = j - i;
    const std::size_t fraction = k - j - 1;
    if (whole + fraction == 0 || whole > 3 || whole + fraction > 4)
        return;
    const char32_t mark = t[j];
    // "470P", "103N": three figures and a tolerance letter, not a value with the letter for a comma.
    const ToleranceLetter* asTolerance = toleranceLetter(mark);
    if (asTolerance && mark < 0x80 && mark >= U'A' && mark <= U'Z' && whole == 3 && fraction == 0)
        return;
    for (const MarkLetter& m : CapacitorMarks) {
        if (m.letter != mark || (m.power == 0 && fraction == 0))
            continue;
        Core core {
            k, fromDigits(t.substr(i, whole), t.substr(j + 1, fraction), m.power), std::string(m.why), m.standard};
        core.unitLetterLast = fraction == 0 && m.power != 0;
        out.push_back(core);
    }
}

// With the prefix alone as people type it after a number too: "4,7n", "4,7 н", "0,1 мк"; not m, which is
// milli by IEC and micro by habit.
constexpr std::array<UnitWord, 20> CapacitorUnits = {{{U"pf", -12}, {U"пф", -12}, {U"nf", -9}, {U"нф", -9}, {U"uf", -6},
    {U"µf", -6}, {U"μf", -6}, {U"мкф", -6}, {U"mfd", -6}, {U"MF", -6}, {U"f", 0}, {U"ф", 0}, {U"p", -12}, {U"п", -12},
    {U"n", -9}, {U"н", -9}, {U"u", -6}, {U"µ", -6}, {U"μ", -6}, {U"мк", -6}}};

// An F right after the unit is part of it, never a tolerance ("4,7nF").
Core unitCore(std::size_t end, Decimal value)
{
    Core core {end, std::move(value), "число и единица"};
    core.unitLetterLast = true;
    return core;
}

void unitCores(TextView t, std::size_t i, std::vector<Core>& out)
{
    const std::size_t wholeEnd = digitsFrom(t, i);
    std::size_t j = wholeEnd;
    TextView fraction;
    if (j < t.size() && (t[j] == U'.' || t[j] == U',')) {
        j = digitsFrom(t, wholeEnd + 1);
        fraction = t.substr(wholeEnd + 1, j - wholeEnd - 1);
    }
    if (wholeEnd == i && fraction.empty())
        return;
    for (std::size_t end = j + 1; end <= t.size(); ++end)
        for (const UnitWord& u : CapacitorUnits)
            if (sameWord(t.substr(j, end - j), u.word))
                out.push_back(unitCore(end, fromDigits(t.substr(i, wholeEnd - i), fraction, u.power)));
}

// Reads what may follow a capacitor's value from `j` to the end: a tolerance letter, then a
// Soviet group letter or a voltage (digits, "25V", "6V3"), or a tantalum voltage letter alone.
void capacitorSuffixes(TextView t, std::size_t j, const Core& core, const Part& head, std::vector<Part>& out)
{
    Part base = head;
    base.value = core.value;
    join(base.why, core.why);
    base.standard = base.standard && core.standard;
    if (!core.warning.empty())
        base.warning = core.warning;
    if (j == t.size()) {
        out.push_back(base);
        return;
    }
    const bool small = comparePower(core.value, -11) < 0;
    // A tantalum letter after the three-digit code: "107C".
    if (j + 1 == t.size() && base.voltage.empty() && core.threeDigits) {
        if (const auto v = tantalumVoltage(t[j])) {
            Part p = base;
            p.voltage = formatVolts(*v);
            p.standard = false;
            join(p.why, "буква напряжения (производители танталовых)");
            out.push_back(p);
        }
    }
    const ToleranceLetter* tol = toleranceLetter(t[j]);
    if (!tol || (core.unitLetterLast && t[j] == U'F'))
        return;
    const std::string_view text = small ? tol->capacitorSmall : tol->capacitor;
    if (text.empty())
        return;
    Part p = base;
    p.tolerance = text;
    if (t[j] >= 0x400)
        join(p.why, "русская буква допуска");
    std::size_t k = j + 1;
    if (k == t.size()) {
        out.push_back(p);
        return;
    }
    if (k + 1 == t.size()) {
        if (const auto group = sovietGroupOfLetter(t[k])) {
            Part g = p;
            g.characteristic = group->text;
            out.push_back(g);
        }
        return;
    }
    // A voltage after the tolerance: "473J250", ".1K63", "104K50V", "104J6V3".
    const std::size_t d = digitsFrom(t, k);
    if (d == k || !base.voltage.empty() || d - k > 4)
        return;
    std::u32string_view fraction;
    std::size_t end = d;
    if (end < t.size() && (t[end] == U'V' || t[end] == U'v' || t[end] == U'В')) {
        const std::size_t f = digitsFrom(t, end + 1);
        fraction = t.substr(end + 1, f - end - 1);
        end = f;
    }
    if (end != t.size())
        return;
    const Decimal volts = fromDigits(t.substr(k, d - k), fraction, 0);
    if (volts.isZero())
        return;
    p.voltage = formatVolts(volts);
    out.push_back(p);
}

std::vector<Core> capacitorCores(TextView t, std::size_t i)
{
    std::vector<Core> cores;
    letterCores(t, i, cores);
    digitCores(t, i, cores);
    decimalCores(t, i, cores);
    unitCores(t, i, cores);
    return cores;
}

// A written voltage: "25V", "6V3", "63В".
std::optional<Decimal> writtenVolts(TextView t)
{
    const std::size_t d = digitsFrom(t, 0);
    if (d == 0 || d >= t.size() || (t[d] != U'V' && t[d] != U'v' && t[d] != U'В' && t[d] != U'в'))
        return std::nullopt;
    const std::size_t f = digitsFrom(t, d + 1);
    std::size_t end = f;
    if (t.substr(end) == U"DC" || t.substr(end) == U"dc")
        end = t.size();
    if (end != t.size())
        return std::nullopt;
    const Decimal v = fromDigits(t.substr(0, d), t.substr(d + 1, f - d - 1), 0);
    return v.isZero() ? std::nullopt : std::optional(v);
}

} // namespace

bool isCapacitorUnit(TextView group)
{
    for (const UnitWord& u : CapacitorUnits)
        if (sameWord(group, u.word))
            return true;
    return false;
}

std::vector<Part> capacitorParts(TextView t)
{
    std::vector<Part> out;
    if (const auto c = characteristicOf(t))
        out.push_back({std::nullopt, {}, {}, c->text, c->why, {}, true});
    // A written voltage comes first ("63В"), but after a three-digit code ("101В" is 100 pF ±20 %)
    // and after the voltage code of the same two characters ("1V" is 35 V).
    const auto volts = writtenVolts(t);
    const bool voltsFirst = digitsFrom(t, 0) != 3 && t.size() != 2;
    if (volts && voltsFirst)
        out.push_back({std::nullopt, {}, formatVolts(*volts), {}, "напряжение", {}, true});
    bool standard = true;
    if (t.size() >= 2) {
        if (const auto v = eiaVoltage(t[0], t[1], standard)) {
            const std::string why = standard ? "код напряжения EIA"
                : t[1] == U'N'               ? "код напряжения 1N (одни производители)"
                               : "код напряжения 1U (другие производители)";
            if (t.size() == 2)
                out.push_back({std::nullopt, {}, formatVolts(*v), {}, why, {}, standard});
            // "2A104J": the voltage code before a three-digit code.
            Part head {std::nullopt, {}, formatVolts(*v), {}, why, {}, standard};
            for (const Core& core : capacitorCores(t, 2))
                if (core.threeDigits)
                    capacitorSuffixes(t, core.end, core, head, out);
        }
    }
    // "A475": a tantalum letter before the code.
    if (const auto v = tantalumVoltage(t[0])) {
        Part head {std::nullopt, {}, formatVolts(*v), {}, "буква напряжения (производители танталовых)", {}, false};
        for (const Core& core : capacitorCores(t, 1))
            if (core.threeDigits)
                capacitorSuffixes(t, core.end, core, head, out);
    }
    for (const Core& core : capacitorCores(t, 0))
        capacitorSuffixes(t, core.end, core, Part {}, out);
    // The two-character SMD code: a letter and a power of ten; case matters.
    if (t.size() == 2 && isDigit(t[1])) {
        if (const auto m = smdMantissa(t[0])) {
            const int power = t[1] == U'9' ? -1 : static_cast<int>(t[1] - U'0');
            out.push_back({shifted(*m, power - 12), {}, {}, {}, "код SMD из двух знаков", {}, true});
        }
    }
    if (volts && !voltsFirst)
        out.push_back({std::nullopt, {}, formatVolts(*volts), {}, "напряжение", {}, true});
    return out;
}

} // namespace markings
