// Exact fractions: normalisation, conversion of a double into a fraction, the arithmetic behind the
// operators and the operator rules applied when an operand is rational (and none is complex).
#pragma once

#include <cstdint>

#include "parser/expr_node.h"
#include "runtime/value.h"

namespace tarnwick {

struct Interpreter;

// A normalised fraction has den > 0, gcd(|num|, den) = 1, 0 as 0/1, and |num| <= 2^63 - 1 (so that it can
// always be negated).
struct Fraction {
    int64_t num = 0;
    int64_t den = 1;
};

// The nearest integer, ties to even, saturated to +-(2^63 - 1); NaN gives 0.
int64_t roundToInt64(double x);

// Sign to the numerator and lowest terms. A zero denominator prints
// "Division by zero in rational number (denominator = 0)" and gives 0/1.
Fraction rationalNormalize(Interpreter& interp, int64_t num, int64_t den);

// The continued-fraction expansion: convergents with denominators up to 10^9, tolerance 1e-12 relative
// (absolute below 1). NaN gives 0/1; magnitudes of 2^63 and more (infinities too) give +-(2^63 - 1)/1.
Fraction rationalFromDouble(double x);

// Exact results in lowest terms. When the exact result leaves the 64-bit range, the nearest fraction that
// rationalFromDouble finds for its value is used instead: precision is lost, never the program.
Fraction rationalAdd(Interpreter& interp, Fraction a, Fraction b);
Fraction rationalSub(Interpreter& interp, Fraction a, Fraction b);
Fraction rationalMul(Interpreter& interp, Fraction a, Fraction b);
// Dividing by 0 prints "Division by zero in rational arithmetic" and gives 0/1.
Fraction rationalDiv(Interpreter& interp, Fraction a, Fraction b);
// Integer power by square-and-multiply; 0 to a negative power prints
// "Division by zero in negative rational power" and gives 0/1.
Fraction rationalPow(Interpreter& interp, Fraction base, int64_t exponent);

// The fraction an operand stands for: its own for a rational value, rationalFromDouble(number) otherwise.
Fraction fractionOf(const Value& value);

Value rationalValue(Fraction f);

// The operator rules for rational operands: + - * / ^ (whole exponents) and the six comparisons. False when
// the operator is not handled here (the plain rules then apply).
bool applyRationalOperator(Interpreter& interp, BinaryOperator op, const Value& left, const Value& right,
                           Value& result);

}  // namespace tarnwick
