// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "partlist.h"

#include <algorithm>

namespace compose {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

struct Entry {
    int line;
    std::string text;
};

// The entries of one line: split at semicolons, blanks and commas that are not between two digits;
// a word without a digit that makes a value with the entry before it (a unit: "кОм") belongs to it.
void splitLine(std::string_view line, int number, PartKind kind, std::vector<Entry>& out)
{
    std::vector<std::string> words;
    std::string word;
    auto flush = [&] {
        if (!word.empty())
            words.push_back(std::move(word));
        word.clear();
    };
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        const bool decimalComma
            = c == ',' && i > 0 && i + 1 < line.size() && isDigit(line[i - 1]) && isDigit(line[i + 1]);
        if (isBlank(c) || c == ';' || (c == ',' && !decimalComma)) {
            flush();
            // A separator other than a blank ends the entry: "4,7 кОм; Ом" keeps "Ом" apart.
            if (c == ';' || c == ',')
                words.push_back({});
        } else {
            word.push_back(c);
        }
    }
    flush();
    bool joinable = false;
    for (std::string& w : words) {
        if (w.empty()) {
            joinable = false;
            continue;
        }
        const bool hasDigit = std::any_of(w.begin(), w.end(), isDigit);
        if (!hasDigit && joinable && !out.empty()
            && parseKindValue(kind, out.back().text + " " + w).problem == ValueProblem::None) {
            out.back().text += " " + w;
            joinable = false;
            continue;
        }
        out.push_back({number, std::move(w)});
        joinable = hasDigit;
    }
}

} // namespace

PartList readPartList(std::string_view utf8, PartKind kind)
{
    PartList out;
    std::vector<Entry> entries;
    int number = 1;
    std::size_t start = 0;
    while (start <= utf8.size()) {
        const std::size_t end = std::min(utf8.find('\n', start), utf8.size());
        splitLine(utf8.substr(start, end - start), number, kind, entries);
        ++number;
        start = end + 1;
    }
    for (const Entry& e : entries) {
        const KindValue p = parseKindValue(kind, e.text);
        if (p.problem != ValueProblem::None || p.value.isZero())
            out.problems.push_back(
                {e.line, e.text, p.problem == ValueProblem::None ? ValueProblem::NotAValue : p.problem});
        else
            out.values.push_back(p.value);
    }
    std::sort(out.values.begin(), out.values.end(),
        [](const Decimal& a, const Decimal& b) { return valuecode::compare(a, b) < 0; });
    out.values.erase(std::unique(out.values.begin(), out.values.end()), out.values.end());
    return out;
}

std::string writePartList(const std::vector<Decimal>& values, PartKind kind)
{
    std::string out;
    for (const Decimal& v : values)
        out += formatKindValue(kind, v) + "\n";
    return out;
}

} // namespace compose
