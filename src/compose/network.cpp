// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "network.h"

#include "tables.h"

#include <algorithm>

namespace compose {

using exact::Big;
using exact::Ratio;

int partCount(Shape s)
{
    const int i = static_cast<int>(s);
    return i == 0 ? 1 : i <= 2 ? 2 : i <= 6 ? 3 : 4;
}

Net canonical(Net n)
{
    auto& p = n.part;
    auto sort2 = [&p](int i) {
        if (p[i] > p[i + 1])
            std::swap(p[i], p[i + 1]);
    };
    switch (n.shape) {
    case Shape::One:
        break;
    case Shape::S2:
    case Shape::P2:
    case Shape::S_PS:
    case Shape::P_SP:
        sort2(0);
        break;
    case Shape::S3:
    case Shape::P3:
    case Shape::P_S3:
    case Shape::S_P3:
        std::sort(p.begin(), p.begin() + 3);
        break;
    case Shape::S_P:
    case Shape::P_S:
        sort2(1);
        break;
    case Shape::S4:
    case Shape::P4:
        std::sort(p.begin(), p.end());
        break;
    case Shape::P_SS:
    case Shape::S_PP:
        sort2(0);
        sort2(2);
        if (std::pair(p[2], p[3]) < std::pair(p[0], p[1])) {
            std::swap(p[0], p[2]);
            std::swap(p[1], p[3]);
        }
        break;
    case Shape::S2_P:
    case Shape::P2_S:
        sort2(0);
        sort2(2);
        break;
    }
    for (int i = partCount(n.shape); i < 4; ++i)
        p[static_cast<std::size_t>(i)] = 0;
    return n;
}

Ratio exactValue(const PartTables& t, const Net& n)
{
    return joinedValue<Ratio>(
        n,
        [&](int i) {
            return Ratio {t.counts[n.part[static_cast<std::size_t>(i)]], Big(1)};
        },
        exact::series, exact::parallel);
}

int distinctParts(const Net& n)
{
    const int count = partCount(n.shape);
    int distinct = 0;
    for (int i = 0; i < count; ++i) {
        bool seen = false;
        for (int j = 0; j < i; ++j)
            seen = seen || n.part[static_cast<std::size_t>(j)] == n.part[static_cast<std::size_t>(i)];
        distinct += seen ? 0 : 1;
    }
    return distinct;
}

namespace {

int largestPart(const Net& n) { return *std::max_element(n.part.begin(), n.part.begin() + partCount(n.shape)); }

} // namespace

TieKey tieKey(const Net& n)
{
    TieKey key {};
    key.high = static_cast<std::uint64_t>(partCount(n.shape));
    key.high = key.high << 3 | static_cast<std::uint64_t>(distinctParts(n));
    key.high = key.high << 16 | static_cast<std::uint64_t>(largestPart(n));
    key.high = key.high << 5 | static_cast<std::uint64_t>(n.shape);
    for (std::uint16_t p : n.part)
        key.low = key.low << 16 | p;
    return key;
}

int tieOrder(const Net& a, const Net& b)
{
    const TieKey ka = tieKey(a), kb = tieKey(b);
    return ka < kb ? -1 : ka > kb ? 1 : 0;
}

std::string formula(const PartSet& set, const Net& n)
{
    const std::string a = valuecode::formatValue(set.values()[n.part[0]]);
    auto v = [&](int i) { return valuecode::formatValue(set.values()[n.part[static_cast<std::size_t>(i)]]); };
    const std::string s = " + ", p = " ∥ ";
    switch (n.shape) {
    case Shape::One:
        return a;
    case Shape::S2:
        return a + s + v(1);
    case Shape::P2:
        return a + p + v(1);
    case Shape::S3:
        return a + s + v(1) + s + v(2);
    case Shape::P3:
        return a + p + v(1) + p + v(2);
    case Shape::S_P:
        return a + s + "(" + v(1) + p + v(2) + ")";
    case Shape::P_S:
        return a + p + "(" + v(1) + s + v(2) + ")";
    case Shape::S4:
        return a + s + v(1) + s + v(2) + s + v(3);
    case Shape::P4:
        return a + p + v(1) + p + v(2) + p + v(3);
    case Shape::P_SS:
        return "(" + a + s + v(1) + ")" + p + "(" + v(2) + s + v(3) + ")";
    case Shape::S_PP:
        return "(" + a + p + v(1) + ")" + s + "(" + v(2) + p + v(3) + ")";
    case Shape::S2_P:
        return a + s + v(1) + s + "(" + v(2) + p + v(3) + ")";
    case Shape::P_S3:
        return "(" + a + s + v(1) + s + v(2) + ")" + p + v(3);
    case Shape::P2_S:
        return a + p + v(1) + p + "(" + v(2) + s + v(3) + ")";
    case Shape::S_P3:
        return "(" + a + p + v(1) + p + v(2) + ")" + s + v(3);
    case Shape::S_PS:
        return "((" + a + s + v(1) + ")" + p + v(2) + ")" + s + v(3);
    case Shape::P_SP:
        return "((" + a + p + v(1) + ")" + s + v(2) + ")" + p + v(3);
    }
    return a;
}

namespace {

// The power of ten of the unit prefix for a value and its text: Ом goes up by thousands from one
// ohm (below one ohm stays Ом, as the nominal library writes), the others down to micro.
std::pair<int, std::string> unitFor(const valuecode::Decimal& d, std::string_view unit)
{
    if (unit == "Ом") {
        const int up = valuecode::unitPower(d);
        return {up, std::string(valuecode::unitName(up))};
    }
    const int m = d.isZero() ? 0 : d.magnitude();
    if (m >= 0)
        return {0, std::string(unit)};
    if (m >= -3)
        return {-3, "м" + std::string(unit)};
    return {-6, "мк" + std::string(unit)};
}

} // namespace

std::string valueText(const Ratio& r, int scale, std::string_view unit)
{
    exact::Rounded shown = exact::round(r, scale, 6, exact::Rounding::Nearest);
    const bool exactly = shown.exact;
    if (!exactly)
        shown = exact::round(r, scale, 5, exact::Rounding::Nearest);
    const auto [power, name] = unitFor(shown.value, unit);
    return (exactly ? "" : "≈") + valuecode::formatNumber(shown.value, power) + " " + name;
}

std::string rangeText(const Ratio& low, const Ratio& high, int scale, std::string_view unit)
{
    const auto lo = exact::round(low, scale, 4, exact::Rounding::Down);
    const auto hi = exact::round(high, scale, 4, exact::Rounding::Up);
    const auto [power, name] = unitFor(hi.value, unit);
    return valuecode::formatNumber(lo.value, power) + " … " + valuecode::formatNumber(hi.value, power) + " " + name;
}

std::string deviationText(const Ratio& value, const Ratio& target)
{
    // (v - t) / t = (vn td - tn vd) / (tn vd)
    const Big a = value.num * target.den, b = target.num * value.den;
    const int sign = exact::compare(a, b);
    if (sign == 0)
        return "0 %";
    Ratio rel {sign > 0 ? a - b : b - a, b};
    rel.num.mulSmall(100);
    const auto shown = exact::round(rel, 0, 2, exact::Rounding::Nearest);
    return (sign > 0 ? "+" : "−") + valuecode::formatNumber(shown.value, 0) + " %";
}

Answer describe(const PartSet& set, const Net& n, const Ratio& target, int toleranceHundredths)
{
    const PartTables& t = set.tables();
    Answer out;
    out.shape = n.shape;
    for (int i = 0; i < partCount(n.shape); ++i)
        out.parts.push_back(set.values()[n.part[static_cast<std::size_t>(i)]]);
    out.formula = formula(set, n);
    const Ratio v = exactValue(t, n);
    out.value = valueText(v, t.scale, "Ом");
    out.deviation = deviationText(v, target);
    out.deviationRatio = (v.num.toDouble() / v.den.toDouble()) / (target.num.toDouble() / target.den.toDouble()) - 1;
    // Every part at its lower limit scales the whole network by (1 - tolerance), and at its upper by
    // (1 + tolerance): series and parallel joins are homogeneous of degree one.
    Ratio low = v, high = v;
    low.num.mulSmall(static_cast<std::uint32_t>(10000 - toleranceHundredths));
    high.num.mulSmall(static_cast<std::uint32_t>(10000 + toleranceHundredths));
    low.den.mulSmall(10000);
    high.den.mulSmall(10000);
    out.range = rangeText(low, high, t.scale, "Ом");
    return out;
}

} // namespace compose
