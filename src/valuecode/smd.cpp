// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "smd.h"

#include "check.h"

#include <algorithm>
#include <array>

namespace valuecode {

namespace {

struct MultiplierLetter {
    char letter;
    int power;
};

// The EIA-96 multiplier letters; of two letters with the same power the first is written.
constexpr std::array<MultiplierLetter, 12> Multipliers = {{{'Z', -3}, {'Y', -2}, {'R', -2}, {'X', -1}, {'S', -1},
    {'A', 0}, {'B', 1}, {'H', 1}, {'C', 2}, {'D', 3}, {'E', 4}, {'F', 5}}};

const MultiplierLetter* multiplierOf(char letter)
{
    for (const MultiplierLetter& m : Multipliers)
        if (m.letter == letter)
            return &m;
    return nullptr;
}

char letterOf(int power)
{
    for (const MultiplierLetter& m : Multipliers)
        if (m.power == power)
            return m.letter;
    return 0;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The blanks the value field ignores too: space, tab, no-break, figure, thin and narrow no-break space.
constexpr std::array<std::string_view, 6> Blanks = {" ", "\t", "\u00a0", "\u2007", "\u2009", "\u202f"};

std::string_view trimBlanks(std::string_view text)
{
    for (bool trimmed = true; trimmed && !text.empty();) {
        trimmed = false;
        for (std::string_view blank : Blanks) {
            if (text.starts_with(blank)) {
                text.remove_prefix(blank.size());
                trimmed = true;
            }
            if (text.ends_with(blank)) {
                text.remove_suffix(blank.size());
                trimmed = true;
            }
        }
    }
    return text;
}

// A Cyrillic letter of the Russian alphabet (U+0400 to U+047F) at the start of UTF-8 text: its two bytes.
std::string_view cyrillicAt(std::string_view text)
{
    if (text.size() < 2)
        return {};
    const auto lead = static_cast<unsigned char>(text[0]);
    const auto next = static_cast<unsigned char>(text[1]);
    return (lead == 0xD0 || lead == 0xD1) && (next & 0xC0) == 0x80 ? text.substr(0, 2) : std::string_view();
}

Decimal e96Value(int number, int power)
{
    return makeDecimal(std::to_string(seriesValues(Series::E96)[static_cast<std::size_t>(number - 1)]), power);
}

// The code of the value with `places` figures (two for three-character codes, three for four):
// digits and a multiplier digit, or R for the comma where the multiplier would be negative.
std::string placedCode(const Decimal& value, int places)
{
    if (value.figures() > places)
        return {};
    std::string figures = value.digits;
    figures.append(static_cast<std::size_t>(places - value.figures()), '0');
    const int power = value.exponent - (places - value.figures());
    if (power >= 0)
        return power <= 9 ? figures + static_cast<char>('0' + power) : std::string();
    const int magnitude = value.magnitude();
    if (magnitude >= 0) {
        // At least one ohm: power < 0 leaves at least one figure after the comma.
        const auto whole = static_cast<std::size_t>(magnitude + 1);
        return figures.substr(0, whole) + 'R' + figures.substr(whole);
    }
    // Below one ohm: R, the zeros after the comma, the figures, padded to the places.
    std::string fraction(static_cast<std::size_t>(-magnitude - 1), '0');
    fraction += value.digits;
    if (static_cast<int>(fraction.size()) > places)
        return {};
    fraction.append(static_cast<std::size_t>(places) - fraction.size(), '0');
    return 'R' + fraction;
}

std::string eia96Code(const Decimal& value)
{
    if (value.isZero() || value.figures() > 3)
        return {};
    std::string figures = value.digits;
    figures.append(static_cast<std::size_t>(3 - value.figures()), '0');
    const char letter = letterOf(value.exponent - (3 - value.figures()));
    if (letter == 0)
        return {};
    const auto e96 = seriesValues(Series::E96);
    const auto at = std::find(e96.begin(), e96.end(), std::stoi(figures));
    if (at == e96.end())
        return {};
    const int number = static_cast<int>(at - e96.begin()) + 1;
    return std::string {static_cast<char>('0' + number / 10), static_cast<char>('0' + number % 10), letter};
}

SmdReading refused(SmdRefusal why, int length)
{
    SmdReading r;
    r.refusal = why;
    r.length = length;
    return r;
}

} // namespace

SmdReading readSmdCode(std::string_view utf8)
{
    const std::string_view text = trimBlanks(utf8);
    if (text.empty())
        return refused(SmdRefusal::Empty, 0);

    std::string code; // upper case; a Cyrillic letter stands as '?'
    std::string unknown;
    bool digits = false;
    bool other = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            digits = true;
            code += c;
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            const char upper = c >= 'a' ? static_cast<char>(c - 'a' + 'A') : c;
            code += upper;
            if (unknown.empty() && !multiplierOf(upper))
                unknown = std::string(1, upper);
        } else if (const std::string_view cyrillic = cyrillicAt(text.substr(i)); !cyrillic.empty()) {
            code += '?';
            if (unknown.empty())
                unknown = std::string(cyrillic);
            ++i;
        } else {
            other = true;
        }
    }
    const int length = static_cast<int>(code.size());
    if (other)
        return refused(SmdRefusal::NotACode, length);
    if (std::count(code.begin(), code.end(), 'R') > 1)
        return refused(SmdRefusal::TwoRs, length);
    if (!unknown.empty()) {
        // Letters alone are a word, not a code with a wrong letter in it.
        SmdReading r = refused(digits ? SmdRefusal::UnknownLetter : SmdRefusal::NotACode, length);
        r.letter = unknown;
        return r;
    }
    if (length <= 4 && code.find_first_not_of('0') == std::string::npos) {
        SmdReading r = refused(SmdRefusal::None, length);
        r.form = SmdForm::Jumper;
        return r;
    }
    if (length > 4)
        return refused(SmdRefusal::TooLong, length);
    if (length < 3)
        return refused(SmdRefusal::TooShort, length);

    SmdReading r = refused(SmdRefusal::None, length);
    const bool allDigits = std::all_of(code.begin(), code.end(), isDigit);
    if (allDigits) {
        if (code[0] == '0')
            return refused(SmdRefusal::LeadingZero, length);
        r.form = length == 3 ? SmdForm::ThreeDigits : SmdForm::FourDigits;
        r.value = makeDecimal(std::string_view(code).substr(0, code.size() - 1), code.back() - '0');
        return r;
    }
    if (length == 3 && isDigit(code[0]) && isDigit(code[1]) && multiplierOf(code[2])) {
        const int number = (code[0] - '0') * 10 + (code[1] - '0');
        if (number < 1 || number > 96) {
            SmdReading out = refused(SmdRefusal::OutsideEia96, length);
            out.number = code.substr(0, 2);
            return out;
        }
        r.form = SmdForm::Eia96;
        r.value = e96Value(number, multiplierOf(code[2])->power);
        r.toleranceHundredths = 100;
        return r;
    }
    const std::size_t comma = code.find('R');
    if (comma == std::string::npos
        || !std::all_of(code.begin(), code.end(), [](char c) { return c == 'R' || isDigit(c); }))
        return refused(SmdRefusal::NotACode, length);
    const std::string figures = code.substr(0, comma) + code.substr(comma + 1);
    r.value = makeDecimal(figures, -static_cast<int>(code.size() - comma - 1));
    r.form = r.value.isZero() ? SmdForm::Jumper : SmdForm::WithR;
    return r;
}

std::string smdLine(const SmdReading& r)
{
    switch (r.refusal) {
    case SmdRefusal::None:
        break;
    case SmdRefusal::Empty:
        return "Введите код с корпуса, например 472, 4701, 4R7 или 01C.";
    case SmdRefusal::NotACode:
        return "Это не код SMD: нужны три или четыре цифры (472, 4701), цифры с R (4R7) или EIA-96 (01C).";
    case SmdRefusal::UnknownLetter:
        if (r.letter.size() > 1)
            return "Буква «" + r.letter + "» — русская: коды SMD пишут латинскими буквами.";
        return "Буквы «" + r.letter
            + "» в кодах SMD нет; бывают R вместо запятой и множители EIA-96: "
              "ZYRXSABHCDEF.";
    case SmdRefusal::OutsideEia96:
        return "Номер в коде EIA-96 бывает от 01 до 96, а здесь " + r.number + ".";
    case SmdRefusal::TwoRs:
        return "Буква R стоит вместо запятой и бывает в коде одна, а здесь их больше.";
    case SmdRefusal::TooLong:
        return "Код длиннее четырёх знаков, а коды SMD бывают из трёх или четырёх: 472, 4701, 01C.";
    case SmdRefusal::TooShort:
        return "Код короче трёх знаков, а коды SMD бывают из трёх или четырёх: 472, 4R7; 0 — перемычка.";
    case SmdRefusal::LeadingZero:
        return r.length == 3
            ? "Код из цифр не начинается с нуля: номинал меньше 10 Ом пишут с R вместо запятой, например 4R7."
            : "Код из цифр не начинается с нуля: номинал меньше 100 Ом пишут с R вместо запятой, например 47R5.";
    }
    if (r.form == SmdForm::Jumper)
        return "= 0 Ом: это перемычка.";
    std::string out = "= " + formatValue(r.value);
    if (r.toleranceHundredths != 0) {
        // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on " " + a temporary string.
        out += ' ';
        out += formatNumber(makeDecimal(std::to_string(r.toleranceHundredths), -2), 0);
        out += " %";
    }
    return out;
}

std::vector<SmdCode> smdCodes(const Decimal& value)
{
    if (value.isZero())
        return {{"0", SmdForm::Jumper}, {"000", SmdForm::Jumper}, {"0000", SmdForm::Jumper}};
    std::vector<SmdCode> out;
    for (int places : {2, 3}) {
        std::string code = placedCode(value, places);
        if (code.empty())
            continue;
        const SmdForm form = code.find('R') != std::string::npos ? SmdForm::WithR
            : places == 2                                        ? SmdForm::ThreeDigits
                                                                 : SmdForm::FourDigits;
        out.push_back({std::move(code), form});
    }
    if (std::string code = eia96Code(value); !code.empty())
        out.push_back({std::move(code), SmdForm::Eia96, 100});
    return out;
}

} // namespace valuecode
