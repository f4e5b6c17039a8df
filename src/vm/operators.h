// The rules of the binary operators and NOT, each defined once: the plain-number rules inline for the machine's
// fast instructions and for constant folding, and the general rule on any two values (texts, booleans, complex
// and rational numbers), which prints the operators' messages.
#pragma once

#include <cmath>
#include <cstdint>

#include "vm/binary_operator.h"
#include "runtime/integer_conversions.h"
#include "runtime/value.h"

namespace tarnwick {

struct Interpreter;

// A plain operand: a number or boolean that is neither complex nor rational. The fast rules take only these.
inline bool isPlainOperand(const Value& v) { return v.isNumber != 0 && (v.isComplex | v.isRational) == 0; }

// / : dividing by zero gives 0, without a message.
inline double divideRule(double a, double b) { return b == 0.0 ? 0.0 : a / b; }

// \ and MOD on plain numbers, and on the whole numbers their operands round to; false when the divisor rounds to
// 0 (the general rule then prints the message).
// The division is done in 32 bits, the quicker one, except by -1, whose quotient (-2^31 \ -1 = 2^31) only 64
// bits hold.
inline bool wholeDivisionRule(BinaryOperator op, int32_t x, int32_t y, double& out) {
    if (y == 0) return false;
    const int64_t quotient = y == -1 ? -int64_t{x} : int64_t{x / y};
    out = static_cast<double>(op == BinaryOperator::Mod ? x - int64_t{y} * quotient : quotient);
    return true;
}
inline bool integerDivisionRule(BinaryOperator op, double a, double b, double& out) {
    // The operands: nearest integer, ties to even, saturated to 32 bits; NaN counts as 0.
    return wholeDivisionRule(op, nearestInt32(a), nearestInt32(b), out);
}

// The six comparisons on two ordered operands (numbers, or the result of comparing two texts against 0).
template <typename T>
[[gnu::always_inline]] inline bool relationRule(BinaryOperator op, const T& a, const T& b) {
    switch (op) {
        case BinaryOperator::Equal: return a == b;
        case BinaryOperator::NotEqual: return a != b;
        case BinaryOperator::Less: return a < b;
        case BinaryOperator::Greater: return a > b;
        case BinaryOperator::LessEqual: return a <= b;
        case BinaryOperator::GreaterEqual: return a >= b;
        default: return false;
    }
}

// Every binary operator on two plain numbers. False when only the general rule can give the result (integer
// division by zero, which prints, and &, which takes texts). isBoolean tells a comparison or logical result.
[[gnu::always_inline]] inline bool plainOperatorRule(BinaryOperator op, double a, double b, double& out, bool& isBoolean) {
    isBoolean = false;
    switch (op) {
        case BinaryOperator::Add: out = a + b; return true;
        case BinaryOperator::Subtract: out = a - b; return true;
        case BinaryOperator::Multiply: out = a * b; return true;
        case BinaryOperator::Divide: out = divideRule(a, b); return true;
        case BinaryOperator::Power: out = std::pow(a, b); return true;
        case BinaryOperator::IntegerDivide:
        case BinaryOperator::Mod: return integerDivisionRule(op, a, b, out);
        case BinaryOperator::Concat:
        case BinaryOperator::Not: return false;
        case BinaryOperator::Equal:
        case BinaryOperator::NotEqual:
        case BinaryOperator::Less:
        case BinaryOperator::Greater:
        case BinaryOperator::LessEqual:
        case BinaryOperator::GreaterEqual: out = relationRule(op, a, b); break;
        case BinaryOperator::And: out = (a != 0.0) && (b != 0.0); break;
        case BinaryOperator::Or: out = (a != 0.0) || (b != 0.0); break;
        case BinaryOperator::Xor: out = (a != 0.0) != (b != 0.0); break;
    }
    isBoolean = true;
    return true;
}

// NOT, AND and OR: a text is true when it holds a character other than a space; a number (a complex one by
// its real part) when it is not 0.
bool logicalTruth(const Value& v);
// XOR: a text is true when it is not empty (spaces count).
bool xorTruth(const Value& v);

// + or & on two texts, in place: the right text is appended to the left operand's buffer (an empty text when the
// result would pass the text limit, which prints). `op` is Add or Concat.
void joinTexts(Interpreter& interp, BinaryOperator op, Value& left, const Value& right);

// The general rule of a binary operator (other than NOT) on two operands already evaluated, left first:
// rational first, then complex, then plain. Both operands are owned so that texts can reuse their buffers.
// Messages print here; a type mismatch also stops the run.
Value applyOperator(Interpreter& interp, BinaryOperator op, Value&& left, Value&& right);

}  // namespace tarnwick
