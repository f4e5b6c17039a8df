// Complex arithmetic behind the operators: modulus, Smith's division, the complex power, and the operator
// rules applied when an operand is complex.
#pragma once

#include "parser/expr_node.h"
#include "runtime/value.h"

namespace tarnwick {

struct Interpreter;

struct ComplexParts {
    double re = 0.0;
    double im = 0.0;
};

// m * sqrt(1 + (s/m)^2) with m the larger and s the smaller magnitude, so squares cannot overflow early.
double complexModulus(double re, double im);

// (a.re*b.re - a.im*b.im) + (a.re*b.im + a.im*b.re)i, each part one fused multiply-add over a rounded product.
ComplexParts complexMultiply(ComplexParts a, ComplexParts b);

// Smith's method. Dividing by 0 + 0i prints "Division by zero in complex arithmetic" and gives 0 + 0i.
ComplexParts complexDivide(Interpreter& interp, ComplexParts a, ComplexParts b);

// exp(w * log z); 0 to the power 0 is 1, 0 to any other power is 0 (no message).
ComplexParts complexPower(ComplexParts base, ComplexParts exponent);

// A non-complex operand takes part as number + 0i.
inline ComplexParts complexOf(const Value& value) { return ComplexParts{value.number, value.isComplex ? value.imaginary : 0.0}; }

// The operator rules for complex operands: + - * / ^ = <>. False when the operator is not handled here
// (the plain rules then apply to the real parts).
bool applyComplexOperator(Interpreter& interp, BinaryOperator op, const Value& left, const Value& right,
                          Value& result);

}  // namespace tarnwick
