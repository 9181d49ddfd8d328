// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The reader of own part lists, fed any bytes as the text of a list. Invariants: nothing crashes
// or reads out of bounds; the values are normalised, non-zero, strictly ascending; each problem
// names a line of the text and an entry whose words stand on that line; the list as written reads
// back the same. Each input is read as a list of resistors, of capacitors and of coils.

#include "decimal.h"
#include "invariants.h"
#include "partlist.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using namespace compose;

namespace {

void checkList(std::string_view input, PartKind kind)
{
    const PartList list = readPartList(input, kind);
    for (std::size_t i = 0; i < list.values.size(); ++i) {
        const valuecode::Decimal& v = list.values[i];
        if (!normalised(v) || v.isZero())
            fail("a value kept is zero or not normalised", input);
        if (i > 0 && valuecode::compare(list.values[i - 1], v) >= 0)
            fail("values not strictly ascending", input);
    }

    std::vector<std::string_view> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = input.find('\n', start);
        lines.push_back(input.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    for (const ListProblem& p : list.problems) {
        if (p.line < 1 || p.line > static_cast<int>(lines.size()))
            fail("a problem names a line the text does not have", input);
        if (p.entry.empty())
            fail("a problem names an empty entry", input);
        // Every word of the entry is on its line.
        const std::string_view line = lines[static_cast<std::size_t>(p.line - 1)];
        for (std::size_t start = 0; start < p.entry.size();) {
            std::size_t end = p.entry.find(' ', start);
            if (end == std::string::npos)
                end = p.entry.size();
            if (line.find(std::string_view(p.entry).substr(start, end - start)) == std::string_view::npos)
                fail("a problem's entry is not on its line", input);
            start = end + 1;
        }
    }
    const PartList back = readPartList(writePartList(list.values, kind), kind);
    if (!(back.values == list.values) || !back.problems.empty())
        fail("the list as written does not read back the same", input);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 4096)
        return 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    for (const PartKind kind : {PartKind::Resistor, PartKind::Capacitor, PartKind::Coil})
        checkList(input, kind);
    return 0;
}
