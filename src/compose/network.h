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

// The same, valued in one pass without recursion, for the search's hot paths (every network it
// offers within its limit is checked part by part and by its exact value): a tree's nodes come
// after their sides, as shapes.h parses a row, and a join with a side taken out is its other side.
// The roundings are the same, in the same order.
template <class Value, class Part, class Sum, class ReciprocalSum>
Value joinedValueInOnePass(const Net& n, Part part, Sum sum, ReciprocalSum reciprocalSum, int skip = -1)
{
    const ShapeTree& t = treeOf(n.shape);
    std::array<Value, 7> v {};
    std::array<bool, 7> out {};
    for (int i = 0; i < t.size; ++i) {
        const ShapeTree::Node& node = t[i];
        const std::size_t at = static_cast<std::size_t>(i);
        if (node.leaf) {
            out[at] = node.part == skip;
            if (!out[at])
                v[at] = part(node.part);
            continue;
        }
        const std::size_t l = static_cast<std::size_t>(node.left), r = static_cast<std::size_t>(node.right);
        if (out[l] || out[r])
            v[at] = out[l] ? v[r] : v[l];
        else
            v[at] = node.join == Join::Sum ? sum(v[l], v[r]) : reciprocalSum(v[l], v[r]);
    }
    return v[static_cast<std::size_t>(t.root)];
}

constexpr bool sidesComeFirst()
{
    for (const ShapeTree& tree : shapeTrees)
        for (int i = 0; i < tree.size; ++i)
            if (!tree[i].leaf && (tree[i].left >= i || tree[i].right >= i))
                return false;
    return true;
}
static_assert(sidesComeFirst(), "joinedValueInOnePass values a tree in one pass");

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
