// Complex arithmetic: the modulus, products, Smith's division, the complex power and the principal square root.
// Nothing here prints: faults are recorded in a NumericFaults set for the caller to report.
#pragma once

#include "numeric/numeric_faults.h"

namespace tarnwick {

struct ComplexParts {
    double re = 0.0;
    double im = 0.0;
};

// m * sqrt(1 + (s/m)^2) with m the larger and s the smaller magnitude, so squares cannot overflow early.
double complexModulus(double re, double im);

// (a.re*b.re - a.im*b.im) + (a.re*b.im + a.im*b.re)i, each part one fused multiply-add over a rounded product.
ComplexParts complexMultiply(ComplexParts a, ComplexParts b);

// Smith's method. Dividing by 0 + 0i records kComplexDivisionByZero and gives 0 + 0i.
ComplexParts complexDivide(ComplexParts a, ComplexParts b, NumericFaults& faults);

// exp(w * log z); 0 to the power 0 is 1, 0 to any other power is 0 (no fault).
ComplexParts complexPower(ComplexParts base, ComplexParts exponent);

// The principal square root; the imaginary part takes the sign of z's (a zero of either sign counting as
// positive), so the root of a negative real number lies on the positive imaginary axis.
ComplexParts complexSqrt(ComplexParts z);

}  // namespace tarnwick
