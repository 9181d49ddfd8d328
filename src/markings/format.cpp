// SPDX-FileCopyrightText: 2026 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "letters.h"
#include "markings.h"
#include "text.h"

namespace markings {

namespace {

std::string inUnit(const Decimal& value, int power, std::string_view unit)
{
    std::string out = valuecode::formatNumber(value, power);
    out += ' ';
    out += unit;
    return out;
}

// Russian habit: pF up to 9 999 pF, then µF; nF beside where makers print nF.
std::string capacitance(const Decimal& farads)
{
    if (comparePower(farads, -8) < 0) {
        std::string out = inUnit(farads, -12, "пФ");
        if (comparePower(farads, -9) >= 0)
            out += " = " + inUnit(farads, -9, "нФ");
        return out;
    }
    if (comparePower(farads, -6) < 0)
        return inUnit(farads, -6, "мкФ") + " = " + inUnit(farads, -9, "нФ");
    if (comparePower(farads, -3) < 0)
        return inUnit(farads, -6, "мкФ");
    if (comparePower(farads, 0) < 0)
        return inUnit(farads, -6, "мкФ") + " = " + inUnit(farads, -3, "мФ");
    return inUnit(farads, 0, "Ф");
}

std::string inductance(const Decimal& henries)
{
    if (comparePower(henries, -7) < 0)
        return inUnit(henries, -9, "нГн");
    if (comparePower(henries, -6) < 0)
        return inUnit(henries, -6, "мкГн") + " = " + inUnit(henries, -9, "нГн");
    if (comparePower(henries, -3) < 0)
        return inUnit(henries, -6, "мкГн");
    if (comparePower(henries, 0) < 0)
        return inUnit(henries, -3, "мГн");
    return inUnit(henries, 0, "Гн");
}

} // namespace

std::string_view kindName(PartKind kind)
{
    switch (kind) {
    case PartKind::Resistor:
        return "резистор";
    case PartKind::Capacitor:
        return "конденсатор";
    case PartKind::Coil:
        return "катушка";
    }
    return {};
}

std::string formatValue(PartKind kind, const Decimal& value)
{
    if (value.isZero())
        return kind == PartKind::Resistor ? "0 Ом" : (kind == PartKind::Capacitor ? "0 пФ" : "0 мкГн");
    switch (kind) {
    case PartKind::Resistor:
        return valuecode::formatValue(value);
    case PartKind::Capacitor:
        return capacitance(value);
    case PartKind::Coil:
        return inductance(value);
    }
    return {};
}

std::string formatVolts(const Decimal& volts) { return inUnit(volts, 0, "В"); }

std::string readingLine(const Reading& r)
{
    std::string out;
    const auto add = [&out](const std::string& part) {
        if (part.empty())
            return;
        if (!out.empty())
            out += ", ";
        out += part;
    };
    if (r.value)
        add(formatValue(r.kind, *r.value));
    add(r.tolerance);
    add(r.voltage);
    add(r.characteristic);
    out += " — ";
    out += r.why;
    if (!r.warning.empty())
        out += " (" + r.warning + ")";
    return out;
}

std::vector<ToleranceOption> toleranceOptions(PartKind kind)
{
    std::vector<ToleranceOption> out;
    for (const ToleranceLetter& t : toleranceLetters()) {
        std::string text;
        switch (kind) {
        case PartKind::Resistor:
            if (t.resistorHundredths != 0)
                text = t.capacitor.empty() ? std::string(t.capacitorSmall) : std::string(t.capacitor);
            if (t.latin == 'C')
                text = "±0,25 %";
            if (t.latin == 'D')
                text = "±0,5 %";
            break;
        case PartKind::Capacitor:
            if (!t.capacitor.empty() && t.capacitor != t.capacitorSmall)
                text = std::string(t.capacitor) + "; ниже 10 пФ " + std::string(t.capacitorSmall);
            else
                text = std::string(t.capacitor.empty() ? t.capacitorSmall : t.capacitor);
            if (t.capacitor.empty() && !text.empty())
                text += ", ниже 10 пФ";
            break;
        case PartKind::Coil:
            text = t.coil;
            break;
        }
        if (!text.empty())
            out.push_back({t.latin, std::string(1, t.latin) + ' ' + text});
    }
    return out;
}

} // namespace markings
