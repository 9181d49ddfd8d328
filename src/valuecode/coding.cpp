// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "coding.h"

#include "colorcode.h"
#include "colors.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace valuecode {

namespace {

int toleranceHundredths(std::string_view text)
{
    const Parsed p = parseValue(text);
    // Tolerance texts are plain numbers of at most two decimals: "10", "0,25".
    int n = 0;
    for (char c : p.value.digits)
        n = n * 10 + (c - '0');
    for (int e = p.value.exponent + 2; e > 0; --e)
        n *= 10;
    return n;
}

std::vector<ToleranceChoice> makeTolerances()
{
    std::vector<ToleranceChoice> out;
    // The four-band and the five- and six-band tolerance boxes offer the same list.
    for (const int s : boxSlots(5, BandCount::Five))
        out.push_back({toleranceHundredths(colorCode(s).tolerance), colorCode(s).tolerance, s});
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.hundredths > b.hundredths; });
    return out;
}

std::vector<CoefficientChoice> makeCoefficients()
{
    std::vector<CoefficientChoice> out;
    for (const int s : boxSlots(6, BandCount::Six))
        out.push_back({colorCode(s).temperatureCoefficient, s});
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.ppm > b.ppm; });
    return out;
}

const std::array<std::string_view, AllColors.size()> NamesUtf8 = {
#define VARNEL_COLOR(id, name, picture, look) std::string_view(reinterpret_cast<const char*>(name), sizeof(name) - 1),
#include "colorlist.def"
#undef VARNEL_COLOR
};

int digitsOf(BandCount count) { return count == BandCount::Four ? 2 : 3; }

// The smallest and largest value a band count codes: band 1 is never black, the multiplier
// runs from silver (×0,01) to white (×10^9).
Decimal lowest(BandCount count) { return makeDecimal("1", digitsOf(count) - 1 - 2); }
Decimal highest(BandCount count) { return makeDecimal(std::string(static_cast<std::size_t>(digitsOf(count)), '9'), 9); }

int slotOfDigit(int digit)
{
    for (const ColorCode& code : ColorCodes)
        if (code.digit == digit)
            return code.slot;
    return 0;
}

int slotOfMultiplier(int power)
{
    for (const ColorCode& code : ColorCodes)
        if (code.multiplierPower == power + 2)
            return code.slot;
    return 0;
}

// The value rounded down and up to n significant figures.
std::pair<Decimal, Decimal> roundings(const Decimal& value, int n)
{
    const std::string head = value.digits.substr(0, static_cast<std::size_t>(n));
    const int exponent = value.exponent + value.figures() - n;
    std::string up = head;
    int i = n - 1;
    while (i >= 0 && up[static_cast<std::size_t>(i)] == '9')
        up[static_cast<std::size_t>(i--)] = '0';
    if (i >= 0)
        ++up[static_cast<std::size_t>(i)];
    else
        up.insert(up.begin(), '1');
    return {makeDecimal(head, exponent), makeDecimal(up, exponent)};
}

Coding codeWith(
    const Decimal& value, const ToleranceChoice& tolerance, const CoefficientChoice* coefficient, BandCount count)
{
    Coding c;
    c.bands = count;
    const int n = digitsOf(count);
    if (compare(value, lowest(count)) < 0) {
        c.refusal = Refusal::BelowRange;
        return c;
    }
    if (compare(value, highest(count)) > 0) {
        c.refusal = Refusal::AboveRange;
        return c;
    }
    if (value.figures() > n) {
        c.refusal = Refusal::TooManyFigures;
        std::tie(c.nearestBelow, c.nearestAbove) = roundings(value, n);
        return c;
    }
    std::string digits = value.digits;
    digits.append(static_cast<std::size_t>(n - value.figures()), '0');
    const int power = value.exponent - (n - value.figures());
    for (int b = 0; b < n; ++b)
        c.bandSlots[static_cast<std::size_t>(b)] = slotOfDigit(digits[static_cast<std::size_t>(b)] - '0');
    c.bandSlots[static_cast<std::size_t>(n)] = slotOfMultiplier(power);
    c.bandSlots[static_cast<std::size_t>(n + 1)] = tolerance.slot;
    if (count == BandCount::Six)
        c.bandSlots[5] = coefficient->slot;
    return c;
}

std::string_view bandsInstrumental(BandCount count)
{
    return count == BandCount::Four ? "четырьмя" : count == BandCount::Five ? "пятью" : "шестью";
}

} // namespace

std::span<const ToleranceChoice> tolerances()
{
    static const std::vector<ToleranceChoice> list = makeTolerances();
    return list;
}

std::span<const CoefficientChoice> coefficients()
{
    static const std::vector<CoefficientChoice> list = makeCoefficients();
    return list;
}

const ToleranceChoice* toleranceOf(int hundredths)
{
    for (const ToleranceChoice& t : tolerances())
        if (t.hundredths == hundredths)
            return &t;
    return nullptr;
}

const CoefficientChoice* coefficientOf(int ppm)
{
    for (const CoefficientChoice& c : coefficients())
        if (c.ppm == ppm)
            return &c;
    return nullptr;
}

std::string_view colorNameUtf8(int slot)
{
    if (!isColorSlot(slot))
        return {};
    return NamesUtf8[static_cast<std::size_t>(slot - 1)];
}

Coding codeValue(const Decimal& value, int toleranceHundredths, int coefficientPpm, std::optional<BandCount> bands)
{
    Coding refused;
    const ToleranceChoice* tolerance = toleranceOf(toleranceHundredths);
    const CoefficientChoice* coefficient = coefficientPpm == 0 ? nullptr : coefficientOf(coefficientPpm);
    if (tolerance == nullptr) {
        refused.refusal = Refusal::UnknownTolerance;
        return refused;
    }
    if (coefficientPpm != 0 && coefficient == nullptr) {
        refused.refusal = Refusal::UnknownCoefficient;
        return refused;
    }
    if (value.isZero()) {
        refused.refusal = Refusal::Zero;
        return refused;
    }
    if (bands) {
        switch (*bands) {
        case BandCount::Four:
        case BandCount::Five:
            if (coefficient != nullptr) {
                refused.refusal = Refusal::CoefficientNeedsSix;
                refused.bands = bands;
                return refused;
            }
            return codeWith(value, *tolerance, nullptr, *bands);
        case BandCount::Six:
            if (coefficient == nullptr) {
                // Six bands without a coefficient: the box of band 6 would stay empty.
                refused.refusal = Refusal::UnknownCoefficient;
                refused.bands = BandCount::Six;
                return refused;
            }
            return codeWith(value, *tolerance, coefficient, BandCount::Six);
        }
    }
    if (coefficient != nullptr)
        return codeWith(value, *tolerance, coefficient, BandCount::Six);
    const bool four = value.figures() <= 2 && tolerance->hundredths >= 200;
    const Coding first = codeWith(value, *tolerance, nullptr, four ? BandCount::Four : BandCount::Five);
    if (first.ok())
        return first;
    const Coding other = codeWith(value, *tolerance, nullptr, four ? BandCount::Five : BandCount::Four);
    if (other.ok())
        return other;
    // Neither: above the range five bands reach, or below the one four bands reach, says more.
    const Coding& withFour = four ? first : other;
    const Coding& withFive = four ? other : first;
    if (withFive.refusal == Refusal::AboveRange)
        return withFive;
    if (withFive.refusal == Refusal::BelowRange)
        return withFour;
    return first;
}

Coding codeTyped(std::string_view typed, int toleranceHundredths, int coefficientPpm, std::optional<BandCount> bands)
{
    const Parsed parsed = parseValue(typed);
    if (parsed.status != ParseStatus::Ok) {
        Coding c;
        c.refusal = parsed.status == ParseStatus::Empty ? Refusal::Empty : Refusal::NotANumber;
        return c;
    }
    return codeValue(parsed.value, toleranceHundredths, coefficientPpm, bands);
}

std::string explain(const Coding& c)
{
    std::string out;
    switch (c.refusal) {
    case Refusal::None:
        break;
    case Refusal::Empty:
        out = "Введите номинал, например 4k7, 470R или 2,2 МОм.";
        break;
    case Refusal::NotANumber:
        out = "Это не номинал: нужно число с множителем или единицей, например 4k7, 0R47 или 4,7 кОм.";
        break;
    case Refusal::Zero:
        out = "Нулевой номинал: перемычку 0 Ом метят одной чёрной полосой, такого режима в главном окне нет.";
        break;
    case Refusal::TooManyFigures:
        out = "Значащих цифр больше, чем несут ";
        out += c.bands == BandCount::Four ? "четыре полосы (две цифры)" : "пять или шесть полос (три цифры)";
        out += "; ближайшие номиналы: " + formatValue(c.nearestBelow) + " и " + formatValue(c.nearestAbove) + ".";
        break;
    case Refusal::BelowRange:
        out = "Меньше " + formatValue(lowest(*c.bands)) + ": это наименьший номинал с ";
        out += bandsInstrumental(*c.bands);
        out += " полосами.";
        break;
    case Refusal::AboveRange:
        out = "Больше " + formatValue(highest(*c.bands)) + ": это наибольший номинал с ";
        out += bandsInstrumental(*c.bands);
        out += " полосами.";
        break;
    case Refusal::CoefficientNeedsSix:
        out = "ТКС несёт только шестая полоса: выберите 6 полос или «авто».";
        break;
    case Refusal::UnknownTolerance:
        out = "Такого допуска нет в списке полосы допуска.";
        break;
    case Refusal::UnknownCoefficient:
        out = c.bands == BandCount::Six ? "С шестью полосами нужен ТКС: выберите его в списке «ТКС»."
                                        : "Такого ТКС нет в списке шестой полосы.";
        break;
    }
    return out;
}

} // namespace valuecode
