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
void splitLine(std::string_view line, int number, std::vector<Entry>& out)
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
            && valuecode::parseValue(out.back().text + " " + w).status == valuecode::ParseStatus::Ok) {
            out.back().text += " " + w;
            joinable = false;
            continue;
        }
        out.push_back({number, std::move(w)});
        joinable = hasDigit;
    }
}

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

} // namespace

PartList readPartList(std::string_view utf8)
{
    PartList out;
    std::vector<Entry> entries;
    int number = 1;
    std::size_t start = 0;
    while (start <= utf8.size()) {
        const std::size_t end = std::min(utf8.find('\n', start), utf8.size());
        splitLine(utf8.substr(start, end - start), number, entries);
        ++number;
        start = end + 1;
    }
    for (const Entry& e : entries) {
        const valuecode::Parsed p = valuecode::parseValue(e.text);
        if (p.status != valuecode::ParseStatus::Ok || p.value.isZero())
            out.problems.push_back({e.line, e.text});
        else
            out.values.push_back(p.value);
    }
    std::sort(out.values.begin(), out.values.end(),
        [](const Decimal& a, const Decimal& b) { return valuecode::compare(a, b) < 0; });
    out.values.erase(std::unique(out.values.begin(), out.values.end()), out.values.end());
    if (!out.problems.empty()) {
        const ListProblem& p = out.problems.front();
        out.message = "Строка " + std::to_string(p.line) + ": " + quoted(p.entry) + " — не номинал";
        if (out.problems.size() > 1)
            out.message += " (и ещё записей, которые не номиналы: " + std::to_string(out.problems.size() - 1) + ")";
        out.message += out.values.empty() ? "; в списке нет ни одного номинала." : "; остальные номиналы взяты.";
    } else if (out.values.empty()) {
        out.message = "В списке нет ни одного номинала.";
    }
    return out;
}

std::string writePartList(const std::vector<Decimal>& values)
{
    std::string out;
    for (const Decimal& v : values)
        out += valuecode::formatValue(v) + "\n";
    return out;
}

} // namespace compose
