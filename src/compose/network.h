// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A network of parts of a set by their indexes: its exact value, its order among networks of
// equal deviation, and its texts. Inside the library only.

#include "exact.h"
#include "parts.h"
#include "search.h"

#include <array>
#include <compare>
#include <cstdint>
#include <functional>
#include <string>

namespace compose {

struct Net {
    Shape shape = Shape::One;
    std::array<std::uint16_t, 4> part {}; // indexes into the set's values, a, b, c, d
};

// Puts the interchangeable parts of a shape in ascending order, so that one network has one form:
// the parts of one join among themselves, and two like groups of one join (a+b)∥(c+d) by their
// parts, the smaller first.
Net canonical(Net n);
// The value of a network from its parts' values (`part(i)`, i = 0..3 as a, b, c, d) and the two
// joins, as its shape's row says; `skip`, a place or -1: that part taken out of its join.
template <class Value, class Part, class Sum, class ReciprocalSum>
Value joinedValue(const Net& n, Part part, Sum sum, ReciprocalSum reciprocalSum, int skip = -1)
{
    const ShapeTree& t = treeOf(n.shape);
    return joinedNode<Value>(t, t.root, skip, part, sum, reciprocalSum);
}

// The network's value exactly, as a ratio of counts of 10^scale (PartTables::scale).
exact::Ratio exactValue(const PartTables& t, const Net& n);
int distinctParts(const Net& n);
// Every part counts: taking any one part out of its join (a part in a sum shorted, one in a
// reciprocal sum opened) moves the value by at least a tenth of the parts' tolerance, |V' - V| >=
// V × tolerance / 10. Otherwise the network without that part is simpler and as good. `value` is
// the network's value in doubles; the doubles decide unless they are too close to the threshold
// to tell, and then the exact values do.
bool everyPartCounts(const PartTables& t, const Net& n, double value, int toleranceHundredths);
// The order of networks equally close: fewer parts, fewer distinct values, the smaller largest part,
// the shape in the order of Shape, then the parts one by one. Negative when a comes first.
int tieOrder(const Net& a, const Net& b);
// The same order as one number, for sorting many networks: the count, the distinct values, the
// largest part, the shape and the four parts, from the highest bits down.
struct TieKey {
    std::uint64_t high, low; // count, distinct values, largest part, shape; the four parts
    friend auto operator<=>(const TieKey&, const TieKey&) = default;
};
TieKey tieKey(const Net& n);

// The answer for a network: its parts, its value, the target and its range over the tolerance.
Answer describe(const PartSet& set, const Net& n, const exact::Ratio& target, int toleranceHundredths);

} // namespace compose
