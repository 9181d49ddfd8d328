// SPDX-FileCopyrightText: 2026 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "characteristic.h"
#include "letters.h"
#include "markings.h"
#include "smd.h"
#include "text.h"

#include <algorithm>
#include <array>

namespace markings {

namespace {

using Text = std::u32string;
using TextView = std::u32string_view;

// A marking longer than this is no marking; it would only multiply the readings tried.
constexpr std::size_t MaxTokenLength = 16;
constexpr std::size_t MaxTokens = 4;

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

std::size_t digitsFrom(TextView t, std::size_t i)
{
    while (i < t.size() && isDigit(t[i]))
        ++i;
    return i;
}

void join(std::string& why, std::string_view more)
{
    if (more.empty() || why.find(more) != std::string::npos)
        return;
    if (!why.empty())
        why += "; ";
    why += more;
}

// ---- capacitors -------------------------------------------------------------------------------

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

struct MarkLetter {
    char32_t letter;
    int power;
    std::string_view why;
    bool standard;
};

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

struct UnitWord {
    std::u32string_view word;
    int power;
};

// With the prefix alone as people type it after a number too: "4,7n", "4,7 н", "0,1 мк"; not m, which is
// milli by IEC and micro by habit.
constexpr std::array<UnitWord, 20> CapacitorUnits = {{{U"pf", -12}, {U"пф", -12}, {U"nf", -9}, {U"нф", -9}, {U"uf", -6},
    {U"µf", -6}, {U"μf", -6}, {U"мкф", -6}, {U"mfd", -6}, {U"MF", -6}, {U"f", 0}, {U"ф", 0}, {U"p", -12}, {U"п", -12},
    {U"n", -9}, {U"н", -9}, {U"u", -6}, {U"µ", -6}, {U"μ", -6}, {U"мк", -6}}};

char32_t lower(char32_t c)
{
    if ((c >= U'A' && c <= U'Z') || (c >= U'А' && c <= U'Я'))
        return c + 32;
    return c;
}

bool sameWord(TextView typed, TextView word)
{
    if (typed.size() != word.size())
        return false;
    // "MF" is upper-case only: "mF" would be milli. A prefix alone is lower-case only: "103N" is 10 nF ±30 %.
    const bool exact = word == U"MF" || (word.size() == 1 && word != U"f" && word != U"ф");
    for (std::size_t i = 0; i < typed.size(); ++i)
        if ((exact ? typed[i] : lower(typed[i])) != word[i])
            return false;
    return true;
}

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

// What one group of a label tells; the groups of a label are joined into a reading.
struct Part {
    Part() = default;
    Part(std::optional<Decimal> v, std::string tol, std::string volts, std::string c, std::string w,
        std::string warn = {}, bool s = true)
        : value(std::move(v))
        , tolerance(std::move(tol))
        , voltage(std::move(volts))
        , characteristic(std::move(c))
        , why(std::move(w))
        , warning(std::move(warn))
        , standard(s)
    {
    }
    std::optional<Decimal> value;
    std::string tolerance, voltage, characteristic, why, warning;
    bool standard = true;
};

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

// ---- coils ------------------------------------------------------------------------------------

// The tolerance letter after a coil's code; C, S and D, in nH, only below 1 µH.
void coilTolerance(TextView t, std::size_t j, Part base, std::vector<Part>& out)
{
    if (j == t.size()) {
        out.push_back(base);
        return;
    }
    if (j + 1 != t.size())
        return;
    const ToleranceLetter* tol = toleranceLetter(t[j]);
    if (!tol || tol->coil.empty() || (tol->coil.ends_with("нГн") && comparePower(*base.value, -6) >= 0))
        return;
    base.tolerance = tol->coil;
    out.push_back(base);
}

constexpr std::array<UnitWord, 9> CoilUnits = {{{U"нгн", -9}, {U"nh", -9}, {U"мкгн", -6}, {U"uh", -6}, {U"µh", -6},
    {U"μh", -6}, {U"мгн", -3}, {U"mh", -3}, {U"гн", 0}}};

// A number with its unit: "4,7 мкГн", "100nH".
void coilUnits(TextView t, std::vector<Part>& out)
{
    const std::size_t wholeEnd = digitsFrom(t, 0);
    std::size_t j = wholeEnd;
    TextView fraction;
    if (j < t.size() && (t[j] == U'.' || t[j] == U',')) {
        j = digitsFrom(t, wholeEnd + 1);
        fraction = t.substr(wholeEnd + 1, j - wholeEnd - 1);
    }
    if (wholeEnd == 0 && fraction.empty())
        return;
    for (const UnitWord& u : CoilUnits)
        if (sameWord(t.substr(j), u.word))
            out.push_back({fromDigits(t.substr(0, wholeEnd), fraction, u.power), {}, {}, {}, "число и единица"});
}

std::vector<Part> coilParts(TextView t)
{
    std::vector<Part> out;
    coilUnits(t, out);
    const std::size_t j = digitsFrom(t, 0);
    if (j == 3 && t[0] != U'0' && t[2] <= U'6') {
        const int power = static_cast<int>(t[2] - U'0');
        coilTolerance(t, 3, {fromDigits(t.substr(0, 2), {}, power - 6), {}, {}, {}, "код из трёх цифр, мкГн"}, out);
        coilTolerance(t, 3,
            {fromDigits(t.substr(0, 2), {}, power - 9), {}, {}, {}, "код из трёх цифр в нГн (у одного производителя)",
                {}, false},
            out);
    }
    if (j < t.size() && j <= 2) {
        const char32_t mark = t[j];
        const std::size_t k = digitsFrom(t, j + 1);
        const bool micro = mark == U'R' || mark == U'r';
        const bool nano = mark == U'N' || mark == U'n';
        const std::size_t figures = k - 1;
        if ((micro || nano) && figures > 0 && figures <= 3)
            coilTolerance(t, k,
                {fromDigits(t.substr(0, j), t.substr(j + 1, k - j - 1), micro ? -6 : -9), {}, {}, {},
                    micro ? "R вместо запятой, мкГн" : "N вместо запятой, нГн"},
                out);
    }
    return out;
}

// ---- resistors --------------------------------------------------------------------------------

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

// The letter code of a resistor with its tolerance letter, if any: "4K7", "4К7И", "R47", "1M0F".
struct LetterCodeRead {
    Decimal value;
    const MarkLetter* mark;
    const ToleranceLetter* tolerance;
};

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

// ---- a whole label ----------------------------------------------------------------------------

std::vector<Part> partsOf(PartKind kind, TextView t)
{
    switch (kind) {
    case PartKind::Resistor:
        return resistorParts(t);
    case PartKind::Capacitor:
        return capacitorParts(t);
    case PartKind::Coil:
        return coilParts(t);
    }
    return {};
}

// Joins two parts of one label, or nothing where both tell the same thing.
std::optional<Part> joined(const Part& a, const Part& b)
{
    if ((a.value && b.value) || (!a.tolerance.empty() && !b.tolerance.empty())
        || (!a.voltage.empty() && !b.voltage.empty()) || (!a.characteristic.empty() && !b.characteristic.empty()))
        return std::nullopt;
    Part p = a;
    if (b.value)
        p.value = b.value;
    for (auto [to, from] : {std::pair {&p.tolerance, &b.tolerance}, std::pair {&p.voltage, &b.voltage},
             std::pair {&p.characteristic, &b.characteristic}, std::pair {&p.warning, &b.warning}})
        if (to->empty())
            *to = *from;
    join(p.why, b.why);
    p.standard = a.standard && b.standard;
    return p;
}

// Blanks split a label; a unit alone ("50 V", "470 µF") belongs to the figures before it.
std::vector<Text> tokensOf(TextView text)
{
    std::vector<Text> tokens;
    Text current;
    for (char32_t c : text) {
        if (isBlank(c)) {
            if (!current.empty())
                tokens.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty())
        tokens.push_back(current);
    std::vector<Text> merged;
    for (const Text& t : tokens) {
        const auto isUnit = [&t](const UnitWord& u) { return sameWord(t, u.word); };
        const bool unitOnly = std::any_of(CapacitorUnits.begin(), CapacitorUnits.end(), isUnit)
            || std::any_of(CoilUnits.begin(), CoilUnits.end(), isUnit);
        const bool volts = t == U"V" || t == U"В" || t == U"v" || t == U"в" || t == U"VDC";
        if (!merged.empty() && (unitOnly || volts))
            merged.back() += t;
        else
            merged.push_back(t);
    }
    return merged;
}

std::vector<Reading> readingsOf(PartKind kind, const std::vector<Text>& tokens)
{
    std::vector<Part> parts {Part {}};
    for (const Text& t : tokens) {
        std::vector<Part> next;
        for (const Part& b : partsOf(kind, t))
            for (const Part& a : parts)
                if (auto p = joined(a, b))
                    next.push_back(*p);
        parts = std::move(next);
    }
    std::vector<Reading> out;
    for (const Part& p : parts) {
        if (p.value && p.value->isZero())
            continue;
        if (!p.value && p.voltage.empty() && p.characteristic.empty())
            continue;
        Reading r {kind, p.value, p.why, p.tolerance, p.voltage, p.characteristic, p.warning, p.standard};
        const bool seen = std::any_of(out.begin(), out.end(), [&r](const Reading& o) {
            return o.value == r.value && o.tolerance == r.tolerance && o.voltage == r.voltage
                && o.characteristic == r.characteristic;
        });
        if (!seen)
            out.push_back(r);
    }
    std::stable_sort(
        out.begin(), out.end(), [](const Reading& a, const Reading& b) { return a.standard && !b.standard; });
    return out;
}

std::vector<Reading> readAll(const std::vector<Text>& tokens, PartKind kind)
{
    std::vector<Reading> out = readingsOf(kind, tokens);
    for (PartKind other : {PartKind::Resistor, PartKind::Capacitor, PartKind::Coil}) {
        if (other == kind)
            continue;
        std::vector<Reading> more = readingsOf(other, tokens);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

// A part of the typed text in quotes, control characters shown as "?" so that the line stays one line.
std::string quoted(TextView t)
{
    Text shown(t);
    for (char32_t& c : shown)
        if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029)
            c = U'?';
    return "«" + encodeUtf8(shown) + "»";
}

// Why a token reads as nothing: after the longest beginning that reads, the character that no
// marking puts there.
std::string whyNot(const Text& t)
{
    for (std::size_t n = t.size() - 1; n > 0; --n) {
        const Text head = t.substr(0, n);
        if (!readAll({head}, PartKind::Capacitor).empty())
            return "После " + quoted(head) + " знак " + quoted(t.substr(n, 1))
                + " не означает ни допуска, ни напряжения, ни группы.";
    }
    return quoted(t) + " не похоже ни на одну маркировку.";
}

} // namespace

std::optional<LetterCode> readLetterCode(std::string_view utf8)
{
    const auto text = decodeUtf8(utf8);
    if (!text)
        return std::nullopt;
    Text t;
    for (char32_t c : *text)
        if (!isBlank(c))
            t += c;
    const auto code = letterCodeOf(t);
    if (!code || code->value.isZero())
        return std::nullopt;
    return LetterCode {code->value, code->tolerance ? code->tolerance->resistorHundredths : 0};
}

Readings readMarking(std::string_view utf8, PartKind kind)
{
    Readings result;
    const auto text = decodeUtf8(utf8);
    if (!text) {
        result.refusal = "Текст не читается.";
        return result;
    }
    const std::vector<Text> tokens = tokensOf(*text);
    if (tokens.empty()) {
        result.refusal = "Маркировка не введена.";
        return result;
    }
    if (tokens.size() > MaxTokens) {
        result.refusal = "Слишком много частей: маркировка — это не больше четырёх групп знаков.";
        return result;
    }
    for (const Text& t : tokens) {
        if (t.size() > MaxTokenLength) {
            result.refusal = "Слишком длинно: " + quoted(t.substr(0, 8)) + "… не маркировка.";
            return result;
        }
    }
    result.readings = readAll(tokens, kind);
    if (result.readings.empty()) {
        for (const Text& t : tokens) {
            if (readAll({t}, kind).empty()) {
                result.refusal = whyNot(t);
                return result;
            }
        }
        result.refusal = "Части маркировки говорят об одном и том же дважды.";
    }
    return result;
}

} // namespace markings
