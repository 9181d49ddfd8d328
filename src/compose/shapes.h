// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The shapes of networks of one to four parts: one table says how each is joined, and everything
// else (the number of parts, the value, which parts may change places, the formula's order, how
// the search walks the tables) is read from it.

#include "kindofpart.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace compose {

// The shapes, in the order of the table below (and of ties between equally good networks).
enum class Shape : std::uint8_t {
    One,
    S2,
    P2,
    S3,
    P3,
    S_P,
    P_S,
    S4,
    P4,
    P_SS,
    S_PP,
    S2_P,
    P_S3,
    P2_S,
    S_P3,
    S_PS,
    P_SP
};
constexpr int shapeCount = 17;

// A join by its arithmetic: the sum of its sides, or the reciprocal of the sum of their reciprocals.
enum class Join : std::uint8_t { Sum, ReciprocalSum };

using ::PartKind;
enum class Connection : std::uint8_t { Series, Parallel };

// How a kind of part is connected to make a join. A resistor and a coil (no coupling between
// coils) add in series; a capacitor adds in parallel, and in series its reciprocals add. The
// search works in sums and reciprocal sums alone, so the kind changes only how a join is named.
constexpr Connection connectionOf(PartKind kind, Join join)
{
    switch (kind) {
    case PartKind::Resistor:
    case PartKind::Coil:
        return join == Join::Sum ? Connection::Series : Connection::Parallel;
    case PartKind::Capacitor:
        return join == Join::Sum ? Connection::Parallel : Connection::Series;
    }
    return Connection::Series;
}

// A shape's joins as a binary tree, parsed from its row: the parts a, b, c, d (their places in a
// network), "+" a sum, "|" a reciprocal sum, brackets around every join inside another except a
// chain of one join ("a+b+c" is (a+b)+c). The search finds three parts as a part joined to a pair
// and four as a pair joined to a pair or as ((pair, c), d), so a row is written in that form.
struct ShapeTree {
    struct Node {
        bool leaf = true;
        Join join = Join::Sum;
        std::int8_t part = -1;             // a leaf's place, 0..3
        std::int8_t left = -1, right = -1; // a join's sides, indexes into nodes
    };
    std::array<Node, 7> nodes {};
    std::int8_t size = 0, root = -1, parts = 0;

    constexpr const Node& operator[](int i) const { return nodes[static_cast<std::size_t>(i)]; }
};

namespace shapes_detail {

struct Parser {
    std::string_view text;
    std::size_t at = 0;
    ShapeTree tree {};

    constexpr std::int8_t add(ShapeTree::Node n)
    {
        tree.nodes[static_cast<std::size_t>(tree.size)] = n;
        return tree.size++;
    }
    constexpr std::int8_t operand()
    {
        const char c = text[at++];
        if (c == '(') {
            const std::int8_t inner = chain();
            ++at; // ')'
            return inner;
        }
        ++tree.parts;
        return add({true, Join::Sum, static_cast<std::int8_t>(c - 'a'), -1, -1});
    }
    constexpr std::int8_t chain()
    {
        std::int8_t left = operand();
        while (at < text.size() && (text[at] == '+' || text[at] == '|')) {
            const Join join = text[at++] == '+' ? Join::Sum : Join::ReciprocalSum;
            const std::int8_t right = operand();
            left = add({false, join, -1, left, right});
        }
        return left;
    }
};

} // namespace shapes_detail

constexpr ShapeTree parseShape(std::string_view text)
{
    shapes_detail::Parser p {text};
    p.tree.root = p.chain();
    return p.tree;
}

struct ShapeRow {
    Shape shape;
    std::string_view joins;
};

// The one place that says how each shape is joined.
constexpr ShapeRow shapeRows[shapeCount] = {
    {Shape::One, "a"},
    {Shape::S2, "a+b"},
    {Shape::P2, "a|b"},
    {Shape::S3, "(a+b)+c"},
    {Shape::P3, "(a|b)|c"},
    {Shape::S_P, "a+(b|c)"},
    {Shape::P_S, "a|(b+c)"},
    {Shape::S4, "(a+b)+(c+d)"},
    {Shape::P4, "(a|b)|(c|d)"},
    {Shape::P_SS, "(a+b)|(c+d)"},
    {Shape::S_PP, "(a|b)+(c|d)"},
    {Shape::S2_P, "(a+b)+(c|d)"},
    {Shape::P_S3, "((a+b)+c)|d"},
    {Shape::P2_S, "(a|b)|(c+d)"},
    {Shape::S_P3, "((a|b)|c)+d"},
    {Shape::S_PS, "((a+b)|c)+d"},
    {Shape::P_SP, "((a|b)+c)|d"},
};

constexpr std::array<ShapeTree, shapeCount> shapeTrees = [] {
    std::array<ShapeTree, shapeCount> out {};
    for (int i = 0; i < shapeCount; ++i)
        out[static_cast<std::size_t>(i)] = parseShape(shapeRows[i].joins);
    return out;
}();

constexpr bool shapeTableInOrder()
{
    for (int i = 0; i < shapeCount; ++i)
        if (static_cast<int>(shapeRows[i].shape) != i)
            return false;
    return true;
}
static_assert(shapeTableInOrder(), "the rows follow the enum");

constexpr const ShapeTree& treeOf(Shape s) { return shapeTrees[static_cast<std::size_t>(s)]; }
constexpr int partCount(Shape s) { return treeOf(s).parts; }
static_assert(partCount(Shape::One) == 1 && partCount(Shape::P_S) == 3 && partCount(Shape::P_SP) == 4);

// The value of a tree's node from its parts' values and the two joins; `skip` (a place, or -1) is
// a part taken out: its join gives the other side alone.
template <class Value, class Part, class Sum, class ReciprocalSum>
Value joinedNode(const ShapeTree& t, int node, int skip, Part& part, Sum& sum, ReciprocalSum& reciprocalSum)
{
    const ShapeTree::Node& n = t[node];
    if (n.leaf)
        return part(n.part);
    const ShapeTree::Node& l = t[n.left];
    const ShapeTree::Node& r = t[n.right];
    if (l.leaf && l.part == skip)
        return joinedNode<Value>(t, n.right, skip, part, sum, reciprocalSum);
    if (r.leaf && r.part == skip)
        return joinedNode<Value>(t, n.left, skip, part, sum, reciprocalSum);
    Value x = joinedNode<Value>(t, n.left, skip, part, sum, reciprocalSum);
    Value y = joinedNode<Value>(t, n.right, skip, part, sum, reciprocalSum);
    return n.join == Join::Sum ? sum(x, y) : reciprocalSum(x, y);
}

} // namespace compose
