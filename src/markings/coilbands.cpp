// SPDX-FileCopyrightText: 2026 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "coilbands.h"

#include "text.h"

#include <array>

namespace markings {

namespace {

constexpr std::array<std::string_view, 13> Names = {"Чёрный", "Коричневый", "Красный", "Оранжевый", "Жёлтый", "Зелёный",
    "Голубой", "Фиолетовый", "Серый", "Белый", "Золотистый", "Серебристый", "нет полосы"};

bool isFigure(Band b) { return b <= Band::White; }
char figure(Band b) { return static_cast<char>('0' + static_cast<int>(b)); }
Band figureBand(char c) { return static_cast<Band>(c - '0'); }

struct ToleranceBand {
    Band band;
    char letter;
    std::string_view text;
};

constexpr std::array<ToleranceBand, 5> ToleranceBands = {{{Band::Gold, 'J', "±5 %"}, {Band::Silver, 'K', "±10 %"},
    {Band::Brown, 'F', "±1 %"}, {Band::Red, 'G', "±2 %"}, {Band::None, 'M', "±20 %"}}};

const ToleranceBand* toleranceOf(Band b)
{
    for (const ToleranceBand& t : ToleranceBands)
        if (t.band == b)
            return &t;
    return nullptr;
}

// The power of ten of a multiplier band: figures 0…6, gold −1, silver −2.
std::optional<int> multiplierOf(Band b)
{
    if (b == Band::Gold)
        return -1;
    if (b == Band::Silver)
        return -2;
    if (isFigure(b) && b <= Band::Blue)
        return static_cast<int>(b);
    return std::nullopt;
}

Band multiplierBand(int power)
{
    return power == -1 ? Band::Gold : (power == -2 ? Band::Silver : static_cast<Band>(power));
}

Readings refused(std::string why)
{
    Readings r;
    r.refusal = std::move(why);
    return r;
}

Readings oneReading(Decimal microhenries, const ToleranceBand* tol, std::string why)
{
    Readings r;
    r.readings.push_back({PartKind::Coil, shifted(microhenries, -6), std::move(why), tol ? std::string(tol->text) : "",
        {}, {}, {}, true});
    return r;
}

} // namespace

std::string_view bandName(Band band) { return Names[static_cast<std::size_t>(band)]; }

Readings readCoilBands(std::span<const Band> bands)
{
    if (bands.size() == 5 && bands[0] == Band::Silver) {
        const ToleranceBand* tol = toleranceOf(bands[4]);
        if (!tol)
            return refused("Пятая полоса — допуск: золотистая, серебристая, коричневая, красная или нет полосы.");
        const std::string why = "военная маркировка, пять полос";
        if (bands[1] == Band::Gold && isFigure(bands[2]) && isFigure(bands[3]))
            return oneReading(valuecode::makeDecimal(std::string {figure(bands[2]), figure(bands[3])}, -2), tol, why);
        if (bands[2] == Band::Gold && isFigure(bands[1]) && isFigure(bands[3]))
            return oneReading(valuecode::makeDecimal(std::string {figure(bands[1]), figure(bands[3])}, -1), tol, why);
        const auto power = multiplierOf(bands[3]);
        if (!isFigure(bands[1]) || !isFigure(bands[2]) || !power || *power < 0)
            return refused("Военная маркировка: после серебристой полосы две цифры и множитель, "
                           "или золотистая полоса вместо запятой во второй или третьей.");
        return oneReading(valuecode::makeDecimal(std::string {figure(bands[1]), figure(bands[2])}, *power), tol, why);
    }
    if (bands.size() != 3 && bands.size() != 4)
        return refused("Полос три или четыре, у военной маркировки пять с серебристой первой.");
    if (!isFigure(bands[0]) || !isFigure(bands[1]))
        return refused("Первые две полосы — цифры: от чёрной до белой.");
    const auto power = multiplierOf(bands[2]);
    if (!power)
        return refused("Третья полоса — множитель: от чёрной до голубой, золотистая или серебристая.");
    const ToleranceBand* tol = toleranceOf(bands.size() == 4 ? bands[3] : Band::None);
    if (!tol)
        return refused("Четвёртая полоса — допуск: золотистая, серебристая, коричневая, красная или нет полосы.");
    const Decimal value = valuecode::makeDecimal(std::string {figure(bands[0]), figure(bands[1])}, *power);
    if (value.isZero())
        return refused("Чёрные цифровые полосы дают ноль.");
    return oneReading(value, tol, "цветовой код, мкГн");
}

std::vector<CoilColours> coilColours(const Decimal& henries, char toleranceLetter, std::vector<std::string>& refusals)
{
    std::vector<CoilColours> out;
    const Decimal uh = shifted(henries, 6);
    if (uh.isZero())
        return out;
    const ToleranceBand* tol = nullptr;
    if (toleranceLetter != 0) {
        for (const ToleranceBand& t : ToleranceBands)
            if (t.letter == toleranceLetter)
                tol = &t;
        if (!tol) {
            refusals.push_back(std::string("Цвета: допуска ") + toleranceLetter
                + " у цветной маркировки катушек нет (только J, K, F, G, M).");
            return out;
        }
    }
    if (uh.figures() > 2) {
        refusals.push_back("Цвета: две цифровые полосы несут две значащие цифры, а у номинала их больше.");
        return out;
    }
    const std::string digits = uh.digits.size() == 1 ? uh.digits + "0" : uh.digits;
    const long long power = uh.magnitude() - 1; // the value is <digits> × 10^power µH
    CoilColours four;
    if (power < -2 || power > 6) {
        refusals.push_back("Цвета: множитель бывает от ×0,01 до ×1 000 000 мкГн.");
    } else {
        four.bands = {figureBand(digits[0]), figureBand(digits[1]), multiplierBand(static_cast<int>(power))};
        if (tol && tol->band != Band::None)
            four.bands.push_back(tol->band);
        out.push_back(four);
    }
    CoilColours military;
    military.military = true;
    if (power == -2) {
        military.bands = {Band::Silver, Band::Gold, figureBand(digits[0]), figureBand(digits[1])};
    } else if (power == -1) {
        military.bands = {Band::Silver, figureBand(digits[0]), Band::Gold, figureBand(digits[1])};
    } else if (power >= 0 && power <= 6) {
        military.bands
            = {Band::Silver, figureBand(digits[0]), figureBand(digits[1]), multiplierBand(static_cast<int>(power))};
    } else {
        refusals.push_back("Военная маркировка: от 0,1 мкГн, с двумя значащими цифрами.");
        return out;
    }
    military.bands.push_back(tol ? tol->band : Band::None);
    out.push_back(military);
    return out;
}

std::string coloursText(const CoilColours& colours)
{
    std::string out;
    for (std::size_t i = 0; i < colours.bands.size(); ++i) {
        if (i > 0)
            out += ", ";
        out += bandName(colours.bands[i]);
        if (colours.military && i == 0)
            out += " (широкая)";
    }
    return out;
}

} // namespace markings
