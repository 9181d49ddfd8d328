// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "answertext.h"

#include <string>
#include <string_view>
#include <utility>

#include "decimal.h"
#include "exact.h"

namespace answertext {

namespace {

using compose::Quantity;
using compose::exact::Big;
using compose::exact::Ratio;
namespace exact = compose::exact;

QString q(const std::string& s) { return QString::fromStdString(s); }

// The sign of each connection.
std::string joinSign(compose::PartKind kind, compose::Join join)
{
    return compose::connectionOf(kind, join) == compose::Connection::Series ? " + " : " ∥ ";
}

std::string_view connectionWord(compose::PartKind kind, compose::Join join)
{
    return compose::connectionOf(kind, join) == compose::Connection::Series ? "последовательно" : "параллельно";
}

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

// A kind of part's unit prefix: resistors as above, capacitors and coils as partkind.h writes them.
std::pair<int, std::string> unitFor(const valuecode::Decimal& d, compose::PartKind kind)
{
    if (kind == compose::PartKind::Resistor)
        return unitFor(d, "Ом");
    const int power = compose::unitPowerOf(kind, d);
    return {power, compose::unitNameOf(kind, power)};
}

template <typename Unit>
std::string valueText(const Quantity& x, const Unit& unit)
{
    exact::Rounded shown = exact::round(x.value, x.scale, 6, exact::Rounding::Nearest);
    const bool exactly = shown.exact;
    if (!exactly)
        shown = exact::round(x.value, x.scale, 5, exact::Rounding::Nearest);
    const auto [power, name] = unitFor(shown.value, unit);
    return (exactly ? "" : "≈") + valuecode::formatNumber(shown.value, power) + " " + name;
}

template <typename Unit>
std::string rangeText(const Quantity& low, const Quantity& high, const Unit& unit)
{
    const auto lo = exact::round(low.value, low.scale, 4, exact::Rounding::Down);
    const auto hi = exact::round(high.value, high.scale, 4, exact::Rounding::Up);
    const auto [power, name] = unitFor(hi.value, unit);
    return valuecode::formatNumber(lo.value, power) + " … " + valuecode::formatNumber(hi.value, power) + " " + name;
}

// (value - target) / target in per cent; both of one scale.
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

} // namespace

QString formula(const compose::Answer& a)
{
    return q(compose::formulaOf(
        a.shape, [&a](int i) { return compose::formatKindValue(a.kind, a.parts[static_cast<std::size_t>(i)]); },
        [&a](compose::Join j) { return joinSign(a.kind, j); }));
}

QString value(const compose::Answer& a) { return q(valueText(a.value, a.kind)); }

QString deviation(const compose::Answer& a) { return q(deviationText(a.value.value, a.target.value)); }

QString range(const compose::Answer& a) { return q(rangeText(a.low, a.high, a.kind)); }

QString refusal(const compose::Result& r, compose::PartKind kind)
{
    const std::string how = r.reachCount <= 1 ? std::string()
                                              : " (" + std::to_string(r.reachCount) + " × "
            + compose::formatKindValue(kind, r.reachPart) + " " + std::string(connectionWord(kind, r.reachJoin)) + ")";
    switch (r.refusal) {
    case compose::Refusal::None:
        return {};
    case compose::Refusal::Zero:
        return q("Нужно значение больше нуля.");
    case compose::Refusal::BelowReach:
        return q("Меньше не составить: самое малое из этих деталей — " + valueText(r.reach, kind) + how + ".");
    case compose::Refusal::AboveReach:
        return q("Больше не составить: самое большое из этих деталей — " + valueText(r.reach, kind) + how + ".");
    }
    return {};
}

QString refusal(const compose::SetResult& r)
{
    switch (r.refusal) {
    case compose::SetRefusal::None:
        return {};
    case compose::SetRefusal::BoundsOutside:
        return q("Границы ряда — от " + compose::formatKindValue(r.kind, compose::seriesLowest(r.kind)) + " до "
            + compose::formatKindValue(r.kind, compose::seriesHighest(r.kind)) + ".");
    case compose::SetRefusal::LowAboveHigh:
        return q("Нижняя граница ряда больше верхней.");
    case compose::SetRefusal::NoneBetween:
        return q("Между этими границами нет ни одного номинала ряда " + compose::seriesNameText(r.series) + ".");
    case compose::SetRefusal::EmptyList:
        return q("В списке нет ни одного номинала.");
    case compose::SetRefusal::TooMany:
        return QStringLiteral("В списке %1, а можно не больше %2: таблицы всех пар заняли бы слишком много памяти.")
            .arg(valuesCount(r.listed))
            .arg(compose::maxOwnParts);
    }
    return {};
}

QString refusal(const compose::DividerResult& r)
{
    switch (r.refusal) {
    case compose::DividerRefusal::None:
        return {};
    case compose::DividerRefusal::VoltageZero:
        return q("Напряжения должны быть больше нуля.");
    case compose::DividerRefusal::OutNotBelowIn:
        return q("Выходное напряжение должно быть меньше входного.");
    case compose::DividerRefusal::TotalAndCurrent:
        return q("Задайте либо общее сопротивление, либо ток, но не оба.");
    case compose::DividerRefusal::TotalZero:
        return q("Общее сопротивление должно быть больше нуля.");
    case compose::DividerRefusal::CurrentZero:
        return q("Ток должен быть больше нуля.");
    case compose::DividerRefusal::BelowReach:
        return q("Меньше не составить: самое малое Uвых из этих деталей — " + valueText(r.reach, "В") + ".");
    case compose::DividerRefusal::AboveReach:
        return q("Больше не составить: самое большое Uвых из этих деталей — " + valueText(r.reach, "В") + ".");
    }
    return {};
}

QString uOut(const compose::DividerAnswer& a) { return q(valueText(a.uOut, "В")); }

QString deviation(const compose::DividerAnswer& a) { return q(deviationText(a.uOut.value, a.uOutWanted.value)); }

QString uOutRange(const compose::DividerAnswer& a) { return q(rangeText(a.uOutLow, a.uOutHigh, "В")); }

QString current(const compose::DividerAnswer& a) { return q(valueText(a.current, "А")); }

QString power(const std::vector<compose::Quantity>& parts)
{
    std::string text;
    for (const Quantity& p : parts)
        text += (text.empty() ? "" : " и ") + valueText(p, "Вт");
    return q(text);
}

namespace {

std::string quoted(const std::string& entry)
{
    // An entry is shown whole up to 40 bytes, then cut at a character's start.
    if (entry.size() <= 40)
        return "«" + entry + "»";
    std::size_t cut = 40;
    while (cut > 0 && (static_cast<unsigned char>(entry[cut]) & 0xC0) == 0x80)
        --cut;
    return "«" + entry.substr(0, cut) + "…»";
}

// Why an entry is not taken, after its quoted text.
std::string whyNot(const compose::ListProblem& p, compose::PartKind kind)
{
    switch (p.why) {
    case compose::ValueProblem::NoUnit:
        return kind == compose::PartKind::Capacitor ? " — без единицы: напишите, например, 100p, 100n или 100 мкФ"
                                                    : " — без единицы: напишите, например, 4R7, 10u или 100 нГн";
    case compose::ValueProblem::Ambiguous:
        return " — «m» можно прочесть как милли и как микро: напишите мФ или мкФ (µ, u)";
    case compose::ValueProblem::None:
    case compose::ValueProblem::Empty:
    case compose::ValueProblem::NotAValue:
        break;
    }
    return " — не номинал";
}

} // namespace

QString listMessage(const compose::PartList& list, compose::PartKind kind)
{
    std::string out;
    if (!list.problems.empty()) {
        const compose::ListProblem& p = list.problems.front();
        out = "Строка " + std::to_string(p.line) + ": " + quoted(p.entry) + whyNot(p, kind);
        if (list.problems.size() > 1)
            out += " (и ещё записей, которые не номиналы: " + std::to_string(list.problems.size() - 1) + ")";
        out += list.values.empty() ? "; в списке нет ни одного номинала." : "; остальные номиналы взяты.";
    } else if (list.values.empty()) {
        out = "В списке нет ни одного номинала.";
    }
    return q(out);
}

QString partMarking(compose::PartKind kind, const valuecode::Decimal& value)
{
    switch (kind) {
    case compose::PartKind::Resistor:
        return {};
    case compose::PartKind::Capacitor: {
        const std::string digits = compose::capacitorDigitCode(value);
        const std::string letters = compose::capacitorLetterCode(value);
        return q(digits.empty() ? letters : digits + " / " + letters);
    }
    case compose::PartKind::Coil:
        return q(compose::coilCode(value));
    }
    return {};
}

QString valuesCount(std::size_t n)
{
    const std::size_t lastTwo = n % 100, last = n % 10;
    const char* word = "номиналов";
    if (lastTwo < 11 || lastTwo > 14) {
        if (last == 1)
            word = "номинал";
        else if (last >= 2 && last <= 4)
            word = "номинала";
    }
    return QString::number(n) + u' ' + QString::fromUtf8(word);
}

} // namespace answertext
