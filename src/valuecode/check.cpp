// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "check.h"

#include "coding.h"
#include "colorcode.h"
#include "colors.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace valuecode {

namespace {

// E6, E12 and E24 are tables: several of their values differ from rounding 10^(i/n).
constexpr std::array<int, 6> E6 = {100, 150, 220, 330, 470, 680};
constexpr std::array<int, 12> E12 = {100, 120, 150, 180, 220, 270, 330, 390, 470, 560, 680, 820};
constexpr std::array<int, 24> E24 = {100, 110, 120, 130, 150, 160, 180, 200, 220, 240, 270, 300, 330, 360, 390, 430,
    470, 510, 560, 620, 680, 750, 820, 910};

// E48, E96 and E192 are 10^(i/n) rounded to three figures; E192 has 920 where the rule gives 919.
std::vector<int> geometric(int n)
{
    std::vector<int> out;
    for (int i = 0; i < n; ++i) {
        int v = static_cast<int>(std::lround(100.0 * std::pow(10.0, static_cast<double>(i) / n)));
        if (n == 192 && v == 919)
            v = 920;
        out.push_back(v);
    }
    return out;
}

// The first three figures of a value (padded with zeros) and whether any figure follows them.
std::pair<int, bool> head(const Decimal& value)
{
    int h = 0;
    for (std::size_t i = 0; i < 3; ++i)
        h = h * 10 + (i < value.digits.size() ? value.digits[i] - '0' : 0);
    return {h, value.digits.size() > 3};
}

Decimal fromHead(int threeFigures, int magnitude) { return makeDecimal(std::to_string(threeFigures), magnitude - 2); }

std::string joinNames(const std::vector<Series>& list, std::string_view separator)
{
    std::string out;
    for (Series s : list) {
        if (!out.empty())
            out += separator;
        out += seriesName(s);
    }
    return out;
}

std::string_view roleOf(int band, int count)
{
    const int digits = count == 4 ? 2 : 3;
    if (band <= digits)
        return "цифра";
    if (band == digits + 1)
        return "множитель";
    if (band == digits + 2)
        return "допуск";
    return "ТКС";
}

} // namespace

std::string_view seriesName(Series s)
{
    static constexpr std::array<std::string_view, 6> Names = {"E6", "E12", "E24", "E48", "E96", "E192"};
    return Names[static_cast<std::size_t>(s)];
}

std::span<const int> seriesValues(Series s)
{
    static const std::vector<int> e48 = geometric(48), e96 = geometric(96), e192 = geometric(192);
    switch (s) {
    case Series::E6:
        return E6;
    case Series::E12:
        return E12;
    case Series::E24:
        return E24;
    case Series::E48:
        return e48;
    case Series::E96:
        return e96;
    case Series::E192:
        return e192;
    }
    return {};
}

bool inSeries(const Decimal& value, Series s)
{
    if (value.isZero())
        return false;
    const auto [h, more] = head(value);
    const auto list = seriesValues(s);
    return !more && std::find(list.begin(), list.end(), h) != list.end();
}

std::vector<Series> seriesOf(const Decimal& value)
{
    std::vector<Series> out;
    for (Series s : {Series::E6, Series::E12, Series::E24, Series::E48, Series::E96, Series::E192})
        if (inSeries(value, s))
            out.push_back(s);
    return out;
}

std::vector<Series> seriesForTolerance(int t)
{
    if (t >= 1000)
        return {Series::E12};
    if (t >= 500)
        return {Series::E24};
    if (t >= 200)
        return {Series::E48, Series::E24};
    if (t >= 100)
        return {Series::E96, Series::E24};
    return {Series::E192, Series::E24};
}

SeriesCheck checkSeries(const Decimal& value, int toleranceHundredths)
{
    SeriesCheck c;
    c.memberOf = seriesOf(value);
    c.expected = seriesForTolerance(toleranceHundredths);
    for (Series s : c.expected)
        c.standard = c.standard || inSeries(value, s);
    if (c.standard || value.isZero())
        return c;
    // The values of the expected series together, one decade.
    std::vector<int> all;
    for (Series s : c.expected)
        all.insert(all.end(), seriesValues(s).begin(), seriesValues(s).end());
    std::sort(all.begin(), all.end());
    const auto [first3, hasMore] = head(value);
    const int h = first3;
    const bool more = hasMore;
    const int m = value.magnitude();
    // Below: the largest entry under the value (an entry equal to the first three figures is
    // under it when more figures follow); above: the smallest entry over it.
    auto below = std::find_if(all.rbegin(), all.rend(), [&](int e) { return e < h || (e == h && more); });
    c.below = below != all.rend() ? fromHead(*below, m) : fromHead(all.back(), m - 1);
    auto above = std::find_if(all.begin(), all.end(), [&](int e) { return e > h; });
    c.above = above != all.end() ? fromHead(*above, m) : fromHead(all.front(), m + 1);
    return c;
}

std::string seriesLine(const SeriesCheck& c)
{
    if (c.standard)
        return joinNames(c.memberOf, ", ");
    std::string out = "нестандартный номинал (ряд " + joinNames(c.expected, " или ")
        + "), ближайшие: " + formatValue(c.below) + " и " + formatValue(c.above);
    if (!c.memberOf.empty())
        out += "; входит в " + joinNames(c.memberOf, ", ");
    return out;
}

std::pair<Decimal, Decimal> limits(const Decimal& value, int t)
{
    // value × (10000 ∓ t) / 10000, digit by digit so that any length stays exact.
    auto times = [&](int factor) {
        std::string digits = value.digits;
        std::string out;
        std::uint64_t carry = 0;
        for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
            const std::uint64_t p = static_cast<std::uint64_t>(*it - '0') * static_cast<std::uint64_t>(factor) + carry;
            out.insert(out.begin(), static_cast<char>('0' + p % 10));
            carry = p / 10;
        }
        while (carry != 0) {
            out.insert(out.begin(), static_cast<char>('0' + carry % 10));
            carry /= 10;
        }
        return makeDecimal(out, value.exponent - 4);
    };
    return {times(10000 - t), times(10000 + t)};
}

std::string limitsLine(const Decimal& value, int t)
{
    const auto [low, high] = limits(value, t);
    const int power = unitPower(value);
    return formatNumber(low, power) + " … " + formatNumber(high, power) + " " + std::string(unitName(power));
}

std::optional<NominalReading> readNominalText(std::string_view text)
{
    std::vector<std::string_view> words;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t end = std::min(text.find(' ', i), text.size());
        if (end > i)
            words.push_back(text.substr(i, end - i));
        i = end + 1;
    }
    if (words.size() != 3 && words.size() != 5)
        return std::nullopt;
    if (words[2].size() < 2 || words[2].back() != '%')
        return std::nullopt;
    NominalReading r;
    const Parsed value = parseValue(std::string(words[0]) + " " + std::string(words[1]));
    if (value.status != ParseStatus::Ok)
        return std::nullopt;
    r.value = value.value;
    const std::string_view percent = words[2].substr(0, words[2].size() - 1);
    const Parsed tolerance = parseValue(percent);
    if (tolerance.status != ParseStatus::Ok || tolerance.value.isZero()
        || percent.find_first_not_of("0123456789,") != std::string_view::npos || tolerance.value.exponent < -2
        || tolerance.value.magnitude() > 2)
        return std::nullopt;
    r.toleranceHundredths = std::stoi(formatNumber(tolerance.value, -2));
    if (words.size() == 5) {
        if (words[4] != "ppm/K" || words[3].empty() || words[3].size() > 6
            || words[3].find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
        r.coefficientPpm = std::stoi(std::string(words[3]));
    }
    return r;
}

std::optional<NominalReading> readBands(BandCount count, const BandSlots& bands)
{
    for (int band = 1; band <= bandsIn(count); ++band)
        if (!boxOffers(band, count, bands[static_cast<std::size_t>(band - 1)]))
            return std::nullopt;
    const int figures = count == BandCount::Four ? 2 : 3;
    std::string digits;
    for (int b = 0; b < figures; ++b)
        digits += static_cast<char>('0' + colorCode(bands[static_cast<std::size_t>(b)]).digit);
    NominalReading r;
    // The multiplier counts hundredths of an ohm.
    r.value = makeDecimal(digits, colorCode(bands[static_cast<std::size_t>(figures)]).multiplierPower - 2);
    const int toleranceSlot = bands[static_cast<std::size_t>(figures + 1)];
    for (const ToleranceChoice& t : tolerances())
        if (t.slot == toleranceSlot)
            r.toleranceHundredths = t.hundredths;
    if (count == BandCount::Six)
        r.coefficientPpm = colorCode(bands[5]).temperatureCoefficient;
    return r;
}

OtherEnd readOtherEnd(BandCount mode, const BandSlots& bandSlots)
{
    OtherEnd o;
    const int count = bandsIn(mode);
    for (int band = 1; band <= count; ++band) {
        const int slot = bandSlots[static_cast<std::size_t>(count - band)];
        if (boxOffers(band, mode, slot)) {
            o.bandSlots[static_cast<std::size_t>(band - 1)] = slot;
            continue;
        }
        const std::string name(colorNameUtf8(slot));
        if (band == 1 && (slot == slot::Gold || slot == slot::Silver))
            o.why = "с краю полоса «" + name + "» — это полоса допуска, с неё номинал не читают";
        else if (band == 1 && slot == slot::Black)
            o.why = "с краю чёрная полоса, а первая полоса не бывает чёрной";
        else
            o.why = "полоса " + std::to_string(count + 1 - band) + " («" + name + "») не может стоять на месте полосы "
                + std::to_string(band) + " (" + std::string(roleOf(band, count)) + ")";
        o.bandSlots = {};
        return o;
    }
    o.valid = true;
    return o;
}

} // namespace valuecode
