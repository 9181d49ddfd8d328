// SPDX-FileCopyrightText: 2026 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "groups.h"
#include "letters.h"
#include "markings.h"
#include "text.h"

#include <algorithm>

namespace markings {

namespace {

// A marking longer than this is no marking; it would only multiply the readings tried.
constexpr std::size_t MaxTokenLength = 16;
// Counted after units have joined their figures, so "470 µF 25 V" is two groups. The refusal in
// readMarking spells this limit out in words and must change with it.
constexpr std::size_t MaxTokens = 4;

// An empty result means that the group does not read for this kind, which rules out the whole
// label for it.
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
    // Two values clash even when they are equal; the same goes for the three texts. Reasons and
    // warnings may be present on both sides.
    if ((a.value && b.value) || (!a.tolerance.empty() && !b.tolerance.empty())
        || (!a.voltage.empty() && !b.voltage.empty()) || (!a.characteristic.empty() && !b.characteristic.empty()))
        return std::nullopt;
    Part p = a;
    if (b.value)
        p.value = b.value;
    // After the check above only the warning can be filled in both parts; then the one from a
    // stays.
    for (auto [to, from] : {std::pair {&p.tolerance, &b.tolerance}, std::pair {&p.voltage, &b.voltage},
             std::pair {&p.characteristic, &b.characteristic}, std::pair {&p.warning, &b.warning}})
        if (to->empty())
            *to = *from;
    join(p.why, b.why);
    // One group in makers' use makes the whole reading non-standard.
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
        // The kind is not known yet, so units of capacitors and coils are both tried.
        const bool unitOnly = isCapacitorUnit(t) || isCoilUnit(t);
        const bool volts = t == U"V" || t == U"В" || t == U"v" || t == U"в" || t == U"VDC";
        // A unit with nothing before it stays a group of its own.
        if (!merged.empty() && (unitOnly || volts))
            merged.back() += t;
        else
            merged.push_back(t);
    }
    return merged;
}

// Builds every combination of the groups' readings: two ways for one group and three for the next
// give up to six, less those that joined refuses.
std::vector<Reading> readingsOf(PartKind kind, const std::vector<Text>& tokens)
{
    // One empty part to start from, so that the first group has something to join; with an empty
    // list nothing would ever be added.
    std::vector<Part> parts {Part {}};
    for (const Text& t : tokens) {
        std::vector<Part> next;
        for (const Part& b : partsOf(kind, t))
            for (const Part& a : parts)
                if (auto p = joined(a, b))
                    next.push_back(*p);
        // If a group reads as nothing, or clashes with everything so far, the list becomes empty
        // here and stays so.
        parts = std::move(next);
    }
    std::vector<Reading> out;
    for (const Part& p : parts) {
        if (p.value && p.value->isZero())
            continue;
        // A tolerance alone is no reading.
        if (!p.value && p.voltage.empty() && p.characteristic.empty())
            continue;
        Reading r {kind, p.value, p.why, p.tolerance, p.voltage, p.characteristic, p.warning, p.standard};
        // Different readers can reach the same result: "4n" is 4 nF both as a letter for the comma
        // and as a number with a unit. The first found stays, with its reason; the reason, warning
        // and standard flag are not compared.
        const bool seen = std::any_of(out.begin(), out.end(), [&r](const Reading& o) {
            return o.value == r.value && o.tolerance == r.tolerance && o.voltage == r.voltage
                && o.characteristic == r.characteristic;
        });
        if (!seen)
            out.push_back(r);
    }
    // The sort must be stable: within the standard readings, and within the others, the order of
    // the readers is kept.
    std::stable_sort(
        out.begin(), out.end(), [](const Reading& a, const Reading& b) { return a.standard && !b.standard; });
    return out;
}

// Sorting is done within each kind, so even a non-standard reading of the asked kind comes before
// a standard one of another.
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
    // The token must not be empty, or size() - 1 would wrap round. The full length is left out
    // because the caller already knows that it does not read.
    for (std::size_t n = t.size() - 1; n > 0; --n) {
        const Text head = t.substr(0, n);
        // Only emptiness counts here. readAll tries all three kinds, so the kind passed changes
        // the order and not the outcome.
        if (!readAll({head}, PartKind::Capacitor).empty())
            return "После " + quoted(head) + " знак " + quoted(t.substr(n, 1))
                + " не означает ни допуска, ни напряжения, ни группы.";
    }
    return quoted(t) + " не похоже ни на одну маркировку.";
}

} // namespace

// Blanks are dropped rather than used to split, so "4K7 J" is read as "4K7J". A zero value counts
// as no code. The tolerance comes from the table in hundredths of a percent: J gives 500, for 5 %.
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

// Fills either the readings or the refusal, never both. The limits on count and length are checked
// before anything is read, since the work grows with each group and whyNot reads a token again for
// every shorter beginning.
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
        // Tries each group alone to find the first that no kind can read, and blames that one.
        for (const Text& t : tokens) {
            if (readAll({t}, kind).empty()) {
                result.refusal = whyNot(t);
                return result;
            }
        }
        // Here every group reads by itself but no kind could join them, as with "104 105", where
        // both give a value.
        result.refusal = "Части маркировки говорят об одном и том же дважды.";
    }
    return result;
}

} // namespace markings
