// The operator rules for complex and rational operands: which operators they take over from the plain rules
// and what they give.
#pragma once

#include "vm/binary_operator.h"
#include "runtime/value.h"

namespace tarnwick {

struct Interpreter;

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
