// The operator rules for complex and rational operands: which operators they take over from the plain rules
// and what they give.
#pragma once

#include <cmath>

#include "numeric/complex.h"
#include "vm/binary_operator.h"
#include "runtime/value.h"

namespace tarnwick {

struct Interpreter;

// Complex parts closer than this compare equal.
inline constexpr double kComplexEqualityTolerance = 1e-12;

// The complex rule of + - * = <> on the operands' parts, the one that applyComplexOperator applies: a complex
// result in `out`, or a boolean in `out.re` (isBoolean set). False for / and ^, which may report, and for the
// operators that are no complex operations. Inline, so that the machine applies it to parts it reads directly.
[[gnu::always_inline]] inline bool complexOperatorRule(BinaryOperator op, ComplexParts a, ComplexParts b,
                                                       ComplexParts& out, bool& isBoolean) {
    isBoolean = false;
    switch (op) {
        case BinaryOperator::Add: out = ComplexParts{a.re + b.re, a.im + b.im}; return true;
        case BinaryOperator::Subtract: out = ComplexParts{a.re - b.re, a.im - b.im}; return true;
        case BinaryOperator::Multiply: out = complexMultiply(a, b); return true;
        case BinaryOperator::Equal:
        case BinaryOperator::NotEqual: {
            // <> is the exact negation of =, also when a part is NaN (where "the larger difference is at
            // least the tolerance" would make both comparisons false).
            const bool equal = std::fabs(a.re - b.re) < kComplexEqualityTolerance &&
                               std::fabs(a.im - b.im) < kComplexEqualityTolerance;
            out = ComplexParts{(op == BinaryOperator::Equal ? equal : !equal) ? 1.0 : 0.0, 0.0};
            isBoolean = true;
            return true;
        }
        default: return false;
    }
}

// + - * / ^ = <> when an operand is complex. False when the operator is not handled here (the plain rules
// then apply to the real parts).
bool applyComplexOperator(Interpreter& interp, BinaryOperator op, const Value& left, const Value& right,
                          Value& result);

// + - * / ^ (whole exponents) and the six comparisons when an operand is rational and none is complex. False
// when the operator is not handled here, and when the other operand has no fraction (NaN, an infinity, a
// magnitude of 2^63 or more): the plain rules then apply to the numbers.
bool applyRationalOperator(Interpreter& interp, BinaryOperator op, const Value& left, const Value& right,
                           Value& result);

}  // namespace tarnwick
