// Expression trees: the eight node kinds the expression parser builds and the compiler turns into code, plus a
// compact printer of trees used by tests and diagnostics.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "parser/node_memory.h"
#include "vm/binary_operator.h"

namespace tarnwick {

struct ExprCode;

// The numbers are fixed: other parts of the interpreter store and compare them.
enum class ExprKind : uint8_t {
    NumberLiteral = 0,
    StringLiteral = 1,
    Variable = 2,
    BinaryOp = 3,
    CallOrIndex = 4,
    BoolLiteral = 5,
    ImaginaryLiteral = 6,
    RationalLiteral = 7,
};

// The op text of the language: "or", "=", "<>", "&", "\", "mod", "^", ...
std::string_view operatorText(BinaryOperator op);

// A call or index holds at most this many arguments; the parser drops or rejects the rest.
inline constexpr std::size_t kMaxCallArguments = 16;

struct ExprNode : PooledNode {
    // The small fields come first, packed together: a script of a million lines holds millions of nodes.
    ExprKind kind = ExprKind::NumberLiteral;
    BinaryOperator op = BinaryOperator::Add;  // BinaryOp
    bool boolValue = false;                   // BoolLiteral
    // Nesting height (a leaf is 1): how deep a walk goes that recurses into right operands and arguments but
    // follows left operands in a loop. A left operand adds no height, so a flat chain such as 1+1+1+... has
    // height 2 at any length. The parser keeps the height bounded; every walker of trees follows the left spine
    // iteratively, so no tree can exhaust the stack.
    uint32_t height = 1;
    double number = 0.0;      // NumberLiteral; the imaginary part of an ImaginaryLiteral
    int64_t numerator = 0;    // RationalLiteral, normalised
    int64_t denominator = 1;  // RationalLiteral, positive
    std::string text;         // StringLiteral
    // Variable: as written (may hold one dot, rec.field); CallOrIndex: lower case (may hold one dot, arr.field).
    std::string name;
    std::unique_ptr<ExprNode> left;   // BinaryOp; none for Not
    std::unique_ptr<ExprNode> right;  // BinaryOp
    std::vector<std::unique_ptr<ExprNode>> args;  // CallOrIndex, at most kMaxCallArguments; an entry may be none

    // The compiled form of a whole expression, set by the compiler once the program is parsed.
    const ExprCode* code = nullptr;

    ExprNode() = default;
    explicit ExprNode(ExprKind k) : kind(k) {}
    ExprNode(const ExprNode&) = delete;
    ExprNode& operator=(const ExprNode&) = delete;
    // Frees the subtrees without recursion, so that even a degenerate tree built outside the parser cannot
    // exhaust the stack when it is released.
    ~ExprNode();
};

// "(+ 1 (* 2 3))", "(not a)", "(call f 1 x)", "\"text\"", "2.5i", "1/3r", "true"; "_" for an absent node.
std::string printTree(const ExprNode* node);

}  // namespace tarnwick
