// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "network.h"

#include "tables.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace compose {

using exact::Big;
using exact::Ratio;

namespace {

// The join at `node` with the joins of the same kind below it merged, as a formula reads it: its
// single parts' places and its groups (nodes of the other join), each in the order of the row.
void flatten(const ShapeTree& t, int node, Join join, std::vector<int>& leaves, std::vector<int>& groups)
{
    // `join` is the kind being merged, not necessarily this node's own: a node of the other kind
    // ends the descent and is handed on whole. Going left before right keeps the order of the row.
    const ShapeTree::Node& n = t[node];
    if (n.leaf)
        leaves.push_back(n.part);
    else if (n.join != join)
        groups.push_back(node);
    else {
        flatten(t, n.left, join, leaves, groups);
        flatten(t, n.right, join, leaves, groups);
    }
}

void placesOf(const ShapeTree& t, int node, std::vector<int>& out)
{
    // Collects every place below the node whatever the joins, left to right, so that a whole group
    // can be moved as one block.
    const ShapeTree::Node& n = t[node];
    if (n.leaf) {
        out.push_back(n.part);
        return;
    }
    placesOf(t, n.left, out);
    placesOf(t, n.right, out);
}

// A group's structure without its parts: groups of equal structure in one join can change places.
std::string structureOf(const ShapeTree& t, int node)
{
    const ShapeTree::Node& n = t[node];
    if (n.leaf)
        return "x";
    std::vector<int> leaves, groups;
    flatten(t, node, n.join, leaves, groups);
    std::vector<std::string> inner;
    for (int g : groups)
        inner.push_back(structureOf(t, g));
    // Sorted so that groups standing in another order still give the same text.
    std::sort(inner.begin(), inner.end());
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on a chain of + here.
    std::string out(1, n.join == Join::Sum ? 'S' : 'R');
    // The text is the join's letter, its number of single parts and its inner groups: two parts in
    // a Sum are "S2()", and one part joined with that group the other way is "R1(S2())".
    out += std::to_string(leaves.size());
    out += '(';
    for (const std::string& i : inner)
        out += i;
    out += ')';
    return out;
}

// What canonical() does for a shape: blocks of places that may change places, sorted by their parts,
// innermost joins first.
using Blocks = std::vector<std::vector<int>>;

void planJoin(const ShapeTree& t, int node, std::vector<Blocks>& plan)
{
    const ShapeTree::Node& n = t[node];
    if (n.leaf)
        return;
    std::vector<int> leaves, groups;
    flatten(t, node, n.join, leaves, groups);
    // Inner groups are planned first: canonical() compares whole groups place by place, which
    // tells equal ones only once the parts inside each are in order.
    for (int g : groups)
        planJoin(t, g, plan);
    // Single parts of one join are interchangeable, so each is a block of one place.
    if (leaves.size() > 1) {
        Blocks b;
        for (int l : leaves)
            b.push_back({l});
        plan.push_back(b);
    }
    std::vector<bool> taken(groups.size(), false);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (taken[i])
            continue;
        Blocks b(1);
        placesOf(t, groups[i], b.back());
        // Gathers the later groups built like this one; `taken` keeps them from starting a set of
        // their own.
        for (std::size_t j = i + 1; j < groups.size(); ++j)
            if (structureOf(t, groups[j]) == structureOf(t, groups[i])) {
                taken[j] = true;
                b.emplace_back();
                placesOf(t, groups[j], b.back());
            }
        // A group without a counterpart has nothing to change places with.
        if (b.size() > 1)
            plan.push_back(b);
    }
}

const std::array<std::vector<Blocks>, shapeCount>& canonicalPlans()
{
    // Built on the first call and only read afterwards; initialization of a local static is
    // thread-safe. The plans are indexed by the shape's number, so shapeTrees must stand in the
    // order of Shape.
    static const auto plans = [] {
        std::array<std::vector<Blocks>, shapeCount> out;
        for (int s = 0; s < shapeCount; ++s) {
            const ShapeTree& t = shapeTrees[static_cast<std::size_t>(s)];
            planJoin(t, t.root, out[static_cast<std::size_t>(s)]);
        }
        return out;
    }();
    return plans;
}

} // namespace

// Brings networks that differ only in the order of interchangeable parts to one form. With two
// like groups on places 0, 1 and 2, 3 holding 9, 2 and 5, 1, the inner blocks sort to 2, 9 and 1,
// 5, then the groups swap to 1, 5, 2, 9.
Net canonical(Net n)
{
    auto& p = n.part;
    for (const Blocks& blocks : canonicalPlans()[static_cast<std::size_t>(n.shape)]) {
        // Compares the parts now standing in two blocks, first difference deciding. `p` is held by
        // reference so that each swap is seen by the next comparison; equal blocks are not less,
        // which ends the inner loop.
        auto less = [&p](const std::vector<int>& x, const std::vector<int>& y) {
            for (std::size_t i = 0; i < x.size(); ++i)
                if (p[static_cast<std::size_t>(x[i])] != p[static_cast<std::size_t>(y[i])])
                    return p[static_cast<std::size_t>(x[i])] < p[static_cast<std::size_t>(y[i])];
            return false;
        };
        // A few blocks at most: insertion sort, swapping their parts.
        for (std::size_t i = 1; i < blocks.size(); ++i)
            for (std::size_t j = i; j > 0 && less(blocks[j], blocks[j - 1]); --j)
                for (std::size_t k = 0; k < blocks[j].size(); ++k)
                    std::swap(p[static_cast<std::size_t>(blocks[j][k])], p[static_cast<std::size_t>(blocks[j - 1][k])]);
    }
    // Unused places are cleared because tieKey() packs all four, and leftovers would make equal
    // networks differ.
    for (int i = partCount(n.shape); i < 4; ++i)
        p[static_cast<std::size_t>(i)] = 0;
    return n;
}

namespace {

std::string formulaNode(const ShapeTree& t, int node, const std::function<std::string(int)>& partText,
    const std::function<std::string(Join)>& joinText)
{
    const ShapeTree::Node& n = t[node];
    if (n.leaf)
        return partText(n.part);
    std::vector<int> leaves, groups;
    flatten(t, node, n.join, leaves, groups);
    std::string out;
    // Single parts come before the groups, so the text need not follow the order of places.
    // partText is given a place in the network, not an index into the set.
    for (int l : leaves) {
        if (!out.empty())
            out += joinText(n.join);
        out += partText(l);
    }
    for (int g : groups) {
        if (!out.empty())
            out += joinText(n.join);
        // A group is of the other join by construction, so it is put in parentheses.
        out += '(';
        out += formulaNode(t, g, partText, joinText);
        out += ')';
    }
    return out;
}

} // namespace

std::string formulaOf(
    Shape shape, const std::function<std::string(int)>& partText, const std::function<std::string(Join)>& joinText)
{
    const ShapeTree& t = treeOf(shape);
    return formulaNode(t, t.root, partText, joinText);
}

Ratio exactValue(const PartTables& t, const Net& n)
{
    // Each part enters as its whole count over one, so the result is an unreduced ratio in units
    // of 10^scale of the tables.
    return joinedValue<Ratio>(
        n,
        [&](int i) {
            return Ratio {t.counts[n.part[static_cast<std::size_t>(i)]], Big(1)};
        },
        exact::sum, exact::reciprocalSum);
}

bool everyPartCounts(const PartTables& t, const Net& n, double value, int toleranceHundredths)
{
    const int count = partCount(n.shape);
    // A tenth of the tolerance, which is in hundredths of a percent. With a value of 1000 and 500
    // (5 %) the threshold is 5: a part whose removal gives 1004 does not count. `value` must be
    // this network's own value.
    const double threshold = value * toleranceHundredths / 100000.0;
    auto part = [&](int i) { return t.single[n.part[static_cast<std::size_t>(i)]]; };
    auto sum = [](double x, double y) { return sumOf(x, y); };
    auto reciprocalSum = [](double x, double y) { return reciprocalSumOf(x, y); };
    // Leaves out each part in turn. A lone part is not tried, since nothing would remain, and so
    // it counts.
    for (int skip = 0; skip < count && count > 1; ++skip) {
        const double without = joinedValueInOnePass<double>(n, part, sum, reciprocalSum, skip);
        const double moved = std::fabs(without - value);
        // Both values are within valueError of themselves exactly (tables.h).
        const double error = 4 * valueError * (value + without);
        // Doubles settle the cases clear of the error band; only those inside it pay for the exact
        // comparison below.
        if (moved >= threshold + error)
            continue;
        if (moved < threshold - error)
            return false;
        // |V' - V| >= V tol / 100000, as V = vn / vd, V' = wn / wd:
        // |wn vd - vn wd| × 100000 >= vn × tol × wd.
        const Ratio v = exactValue(t, n);
        const Ratio w = joinedValue<Ratio>(
            n,
            [&](int i) {
                return Ratio {t.counts[n.part[static_cast<std::size_t>(i)]], Big(1)};
            },
            exact::sum, exact::reciprocalSum, skip);
        const Big x = w.num * v.den, y = v.num * w.den;
        // Big is unsigned and its subtraction needs the larger number first.
        Big diff = exact::compare(x, y) >= 0 ? x - y : y - x;
        diff.mulSmall(100000);
        Big bound = v.num * w.den;
        bound.mulSmall(static_cast<std::uint32_t>(toleranceHundredths));
        // Equality passes here as well: a part moving the value by exactly the threshold counts.
        if (exact::compare(diff, bound) < 0)
            return false;
    }
    return true;
}

int distinctParts(const Net& n)
{
    const int count = partCount(n.shape);
    int distinct = 0;
    for (int i = 0; i < count; ++i) {
        bool seen = false;
        // A part is counted where it first appears: 3, 3, 7 gives 2. Only the places in use are
        // looked at.
        for (int j = 0; j < i; ++j)
            seen = seen || n.part[static_cast<std::size_t>(j)] == n.part[static_cast<std::size_t>(i)];
        distinct += seen ? 0 : 1;
    }
    return distinct;
}

namespace {

// Compares indices into the set's values, not the values themselves, and skips the unused places.
int largestPart(const Net& n) { return *std::max_element(n.part.begin(), n.part.begin() + partCount(n.shape)); }

} // namespace

TieKey tieKey(const Net& n)
{
    TieKey key {};
    // Fields are packed with the most important on top, so comparing `high` as one number compares
    // part count, distinct parts, largest index and shape in turn. Each must fit its width: 3 bits
    // for the distinct parts, 16 for the index, 5 for the shape, so shape numbers must stay below
    // 32.
    key.high = static_cast<std::uint64_t>(partCount(n.shape));
    key.high = key.high << 3 | static_cast<std::uint64_t>(distinctParts(n));
    key.high = key.high << 16 | static_cast<std::uint64_t>(largestPart(n));
    key.high = key.high << 5 | static_cast<std::uint64_t>(n.shape);
    // Four 16-bit indices fill the 64 bits, the first place on top. Networks should have been
    // through canonical(), or the same one could get two keys.
    for (std::uint16_t p : n.part)
        key.low = key.low << 16 | p;
    return key;
}

int tieOrder(const Net& a, const Net& b)
{
    const TieKey ka = tieKey(a), kb = tieKey(b);
    return ka < kb ? -1 : ka > kb ? 1 : 0;
}

Answer describe(const PartSet& set, const Net& n, const Ratio& target, int toleranceHundredths)
{
    const PartTables& t = set.tables();
    Answer out;
    out.kind = set.kind();
    out.shape = n.shape;
    for (int i = 0; i < partCount(n.shape); ++i)
        out.parts.push_back(set.values()[n.part[static_cast<std::size_t>(i)]]);
    const Ratio v = exactValue(t, n);
    out.value = {v, t.scale};
    out.target = {target, t.scale};
    // Both values are counts in the same unit, so the scale cancels: 1010 against 1000 gives about
    // 0.01, and below the target it is negative. The target must not be zero.
    out.deviationRatio = (v.num.toDouble() / v.den.toDouble()) / (target.num.toDouble() / target.den.toDouble()) - 1;
    // Every part at its lower limit scales the whole network by (1 - tolerance), and at its upper by
    // (1 + tolerance): both joins are homogeneous of degree one.
    Ratio low = v, high = v;
    // A tolerance of 500 gives 9500/10000 and 10500/10000 of the value, still exact. It must not
    // exceed 10000, or the unsigned cast would wrap to a huge factor.
    low.num.mulSmall(static_cast<std::uint32_t>(10000 - toleranceHundredths));
    high.num.mulSmall(static_cast<std::uint32_t>(10000 + toleranceHundredths));
    low.den.mulSmall(10000);
    high.den.mulSmall(10000);
    out.low = {low, t.scale};
    out.high = {high, t.scale};
    return out;
}

} // namespace compose
