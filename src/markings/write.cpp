// SPDX-FileCopyrightText: 2026 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "coilbands.h"
#include "letters.h"
#include "markings.h"
#include "smd.h"
#include "text.h"

#include <algorithm>

namespace markings {

namespace {

// The value / 10^power written with `mark` in place of the decimal comma ("4n7", "n47", "47n"),
// with at most `figures` figures, or empty where it needs more or a zero right after the mark.
std::string withMark(const Decimal& value, int power, std::string_view mark, int figures)
{
    const std::string number = valuecode::formatNumber(value, power);
    if (number.empty())
        return {};
    const std::size_t comma = number.find(',');
    std::string whole = number.substr(0, comma);
    const std::string fraction = comma == std::string::npos ? std::string() : number.substr(comma + 1);
    if (whole == "0")
        whole.clear();
    if (static_cast<int>(whole.size() + fraction.size()) > figures || whole.size() > 3)
        return {};
    if (whole.empty() && fraction.starts_with('0'))
        return {};
    return whole + std::string(mark) + fraction;
}

// The three-digit code of a value in pF, or the reason there is none.
std::string threeDigitCode(const Decimal& pf, std::string& refusal, bool& makers)
{
    makers = false;
    if (pf.figures() > 2) {
        refusal = "Код из трёх цифр: " + formatValue(PartKind::Capacitor, shifted(pf, -12))
            + " — три значащие цифры, а код несёт две.";
        return {};
    }
    const long long power = pf.magnitude() - 1;
    const std::string digits = pf.digits.size() == 1 ? pf.digits + "0" : pf.digits;
    char multiplier = 0;
    if (power >= 0 && power <= 6)
        multiplier = static_cast<char>('0' + power);
    else if (power == -1)
        multiplier = '9';
    else if (power == -2)
        multiplier = '8';
    else if (power == 7)
        multiplier = '7';
    if (multiplier == 0) {
        refusal = "Код из трёх цифр: от 0,1 пФ до 99 мкФ (107 у танталовых).";
        return {};
    }
    makers = multiplier == '7';
    return digits + multiplier;
}

std::string cyrillicTolerance(char latin)
{
    const ToleranceLetter* t = toleranceLetter(static_cast<char32_t>(latin));
    return t && t->cyrillic != 0 ? encodeUtf8(std::u32string(1, t->cyrillic)) : std::string();
}

// The voltage as whole volts of at most four figures, as a label writes it after the tolerance; empty otherwise.
std::string wholeVolts(const Decimal& volts)
{
    if (volts.exponent < 0 || volts.magnitude() > 3)
        return {};
    return valuecode::formatNumber(volts, 0);
}

Markings capacitorMarkings(const Decimal& value, char tolerance, const std::optional<Decimal>& volts)
{
    Markings out;
    const Decimal pf = shifted(value, 12);
    const bool small = comparePower(pf, 1) < 0;
    std::string tol;
    std::string cyrTol;
    if (tolerance != 0) {
        const ToleranceLetter* t = toleranceLetter(static_cast<char32_t>(tolerance));
        const std::string_view text = !t ? std::string_view() : (small ? t->capacitorSmall : t->capacitor);
        if (text.empty())
            out.refusals.push_back(
                std::string("Допуск ") + tolerance + (small ? " ниже 10 пФ не пишут." : " пишут только ниже 10 пФ."));
        else {
            tol = std::string(1, tolerance);
            cyrTol = cyrillicTolerance(tolerance);
        }
    }
    std::vector<VoltageCode> eia;
    char32_t tantalum = 0;
    if (volts) {
        eia = eiaCodes(*volts);
        tantalum = tantalumLetter(*volts);
        if (eia.empty())
            out.refusals.push_back("Код напряжения EIA для " + formatVolts(*volts) + " нет.");
    }
    const auto add = [&out](std::string text, std::string why) {
        if (std::none_of(
                out.markings.begin(), out.markings.end(), [&text](const Marking& m) { return m.text == text; }))
            out.markings.push_back({std::move(text), std::move(why)});
    };

    std::string refusal;
    bool makers = false;
    const std::string code = threeDigitCode(pf, refusal, makers);
    if (!code.empty()) {
        add(code + tol, makers ? "код из трёх цифр (производители танталовых)" : "код из трёх цифр, пФ");
        for (const VoltageCode& v : eia)
            add(v.code + code + tol,
                v.standard ? "код напряжения EIA и код ёмкости" : "код напряжения (производители)");
        if (volts && !tol.empty() && !wholeVolts(*volts).empty())
            add(code + tol + wholeVolts(*volts), "код, допуск и напряжение");
        if (tantalum != 0) {
            const std::string letter = encodeUtf8(std::u32string(1, tantalum));
            add(letter + code, "буква напряжения (производители танталовых)");
            add(code + letter, "буква напряжения (производители танталовых)");
        }
    } else {
        out.refusals.push_back(refusal);
    }
    // Whole picofarads below 100 are written as they are.
    if (pf.exponent >= 0 && comparePower(pf, 2) < 0)
        add(valuecode::formatNumber(pf, 0) + tol, "число пикофарад");
    // A bare decimal is µF.
    if (comparePower(value, -6) < 0) {
        const std::string number = valuecode::formatNumber(value, -6);
        if (number.size() <= 5 && number.starts_with("0,")) {
            std::string text = "." + number.substr(2) + tol;
            if (volts && !tol.empty() && !wholeVolts(*volts).empty())
                text += wholeVolts(*volts);
            add(text, "дробь без единицы — мкФ");
        }
    }
    // The letter for the decimal comma, Latin (IEC 60062) and Cyrillic (Soviet parts).
    struct Unit {
        int power;
        std::string_view latin, cyrillic;
    };
    for (const Unit u : {Unit {-12, "p", "П"}, Unit {-9, "n", "Н"}, Unit {-6, "µ", "М"}, Unit {-3, "m", ""}}) {
        if (u.power == -3 && comparePower(value, -3) < 0)
            continue;
        const std::string latin = withMark(value, u.power, u.latin, 3);
        if (latin.empty())
            continue;
        add(latin + tol, "буква вместо запятой (МЭК)");
        if (u.cyrillic.empty() || (!tol.empty() && cyrTol.empty()))
            continue;
        add(withMark(value, u.power, u.cyrillic, 3) + cyrTol, "советская маркировка");
    }
    if (small) {
        const std::string r = withMark(value, -12, "R", 2);
        if (!r.empty())
            add(r + tol, "R вместо запятой, пФ (производители)");
    }
    // The two-character SMD code.
    for (int power = -1; power <= 8; ++power) {
        const Decimal mantissa = shifted(pf, -power);
        if (mantissa.figures() > 2 || comparePower(mantissa, 0) < 0 || comparePower(mantissa, 1) >= 0)
            continue;
        if (const char32_t letter = smdLetter(mantissa)) {
            add(encodeUtf8(std::u32string(1, letter)) + static_cast<char>('0' + (power < 0 ? 9 : power)),
                "код SMD из двух знаков");
        }
    }
    return out;
}

Markings coilMarkings(const Decimal& value, char tolerance)
{
    Markings out;
    std::string tol;
    if (tolerance != 0) {
        const ToleranceLetter* t = toleranceLetter(static_cast<char32_t>(tolerance));
        if (!t || t->coil.empty())
            out.refusals.push_back(std::string("Допуска ") + tolerance + " у катушек нет.");
        else if (t->coil.ends_with("нГн") && comparePower(value, -6) >= 0)
            out.refusals.push_back(std::string("Допуск ") + tolerance + " в нГн пишут только ниже 1 мкГн.");
        else
            tol = std::string(1, tolerance);
    }
    const Decimal uh = shifted(value, 6);
    if (uh.figures() > 2) {
        out.refusals.push_back("Код из трёх знаков: у номинала больше двух значащих цифр.");
    } else if (comparePower(uh, 1) >= 0) {
        const long long power = uh.magnitude() - 1;
        const std::string digits = uh.digits.size() == 1 ? uh.digits + "0" : uh.digits;
        if (power <= 6)
            out.markings.push_back({digits + static_cast<char>('0' + power) + tol, "код из трёх цифр, мкГн"});
        else
            out.refusals.push_back("Код из трёх цифр: не больше 99 Гн.");
    } else {
        // "4R7", "R47", "1R0": three characters with R for the comma.
        std::string r = withMark(value, -6, "R", 2);
        if (!r.empty()) {
            while (r.size() < 3)
                r += '0';
            out.markings.push_back({r + tol, "R вместо запятой, мкГн"});
        }
        const std::string n = withMark(value, -9, "N", 2);
        if (!n.empty() && comparePower(value, -7) < 0)
            out.markings.push_back({n + tol, "N вместо запятой, нГн"});
        if (r.empty() && n.empty())
            out.refusals.push_back("Код из трёх знаков: номинал слишком мал.");
    }
    for (const CoilColours& c : coilColours(value, tolerance, out.refusals))
        out.markings.push_back(
            {coloursText(c), c.military ? "военная маркировка, пять полос" : "цветовой код, мкГн", c.bands});
    return out;
}

Markings resistorMarkings(const Decimal& value, char tolerance)
{
    Markings out;
    std::string tol, cyrTol;
    if (tolerance != 0) {
        const ToleranceLetter* t = toleranceLetter(static_cast<char32_t>(tolerance));
        if (!t || t->resistorHundredths == 0) {
            out.refusals.push_back(std::string("Допуска ") + tolerance + " у резисторов нет.");
        } else {
            tol = std::string(1, tolerance);
            cyrTol = cyrillicTolerance(tolerance);
        }
    }
    struct Unit {
        int power;
        std::string_view latin, cyrillic;
    };
    // The letter of the largest unit not above the value: 470R, 4K7, 1M0, R47.
    Unit unit {0, "R", "Е"};
    for (const Unit u : {Unit {3, "K", "К"}, Unit {6, "M", "М"}, Unit {9, "G", "Г"}, Unit {12, "T", "Т"}})
        if (comparePower(value, u.power) >= 0)
            unit = u;
    std::string latin = withMark(value, unit.power, unit.latin, 4);
    std::string cyrillic = withMark(value, unit.power, unit.cyrillic, 4);
    if (latin.empty()) {
        out.refusals.push_back("Буквенный код: не больше четырёх значащих цифр.");
    } else {
        // One figure before the letter takes a zero after it: 1K0, 1M0.
        if (latin.size() == 2 && latin.back() == unit.latin[0]) {
            latin += '0';
            cyrillic += '0';
        }
        out.markings.push_back({latin + tol, "буквенный код (МЭК)"});
        if (tol.empty() || !cyrTol.empty())
            out.markings.push_back({cyrillic + cyrTol,
                unit.power == 0 ? "буквенный код, Е вместо R (до 1984 г.)" : "буквенный код, русские буквы"});
    }
    // EIA-96 codes mark 1 % parts only.
    const int hundredths = tol.empty() ? 0 : toleranceLetter(static_cast<char32_t>(tolerance))->resistorHundredths;
    for (const valuecode::SmdCode& c : valuecode::smdCodes(value))
        if (c.toleranceHundredths == 0 || hundredths == 0 || c.toleranceHundredths == hundredths)
            out.markings.push_back({c.text, c.toleranceHundredths != 0 ? "код SMD EIA-96, 1 %" : "код SMD"});
    return out;
}

// The same text twice (a letter code that is also an SMD code: R47) is given once, with its first reason.
Markings withoutRepeats(Markings m)
{
    std::vector<Marking> once;
    for (Marking& k : m.markings)
        if (std::none_of(once.begin(), once.end(), [&k](const Marking& o) { return o.text == k.text; }))
            once.push_back(std::move(k));
    m.markings = std::move(once);
    return m;
}

} // namespace

Markings markingsOf(PartKind kind, const Decimal& value, char toleranceLetter, const std::optional<Decimal>& volts)
{
    if (value.isZero()) {
        Markings none;
        none.refusals.push_back("Номинал равен нулю.");
        return none;
    }
    switch (kind) {
    case PartKind::Capacitor:
        return withoutRepeats(capacitorMarkings(value, toleranceLetter, volts));
    case PartKind::Coil:
        return withoutRepeats(coilMarkings(value, toleranceLetter));
    case PartKind::Resistor:
        return withoutRepeats(resistorMarkings(value, toleranceLetter));
    }
    return {};
}

} // namespace markings
