// The complex elementary functions: exponential, logarithms, the circular and hyperbolic functions and their
// inverses. Each takes the principal branch; nothing here prints (faults are recorded for the caller).
#pragma once

#include "numeric/complex.h"
#include "numeric/numeric_faults.h"

namespace tarnwick {

ComplexParts complexExp(ComplexParts z);
// ln|z| + arg(z) i. Of 0 + 0i: kComplexLogOfZero and -inf + 0i.
ComplexParts complexLog(ComplexParts z, NumericFaults& faults);
// Both parts of complexLog times log10(e).
ComplexParts complexLog10(ComplexParts z, NumericFaults& faults);

ComplexParts complexSin(ComplexParts z);
ComplexParts complexCos(ComplexParts z);
ComplexParts complexTan(ComplexParts z);
ComplexParts complexSinh(ComplexParts z);
ComplexParts complexCosh(ComplexParts z);
ComplexParts complexTanh(ComplexParts z);

// On the cuts along the real axis beyond -1 and 1 the result is that of the side where the imaginary part
// has the opposite sign of the real part: asin(2) = pi/2 - 1.317i, asin(-2) = -pi/2 + 1.317i.
ComplexParts complexAsin(ComplexParts z);
// pi/2 - asin(z), with the same cuts.
ComplexParts complexAcos(ComplexParts z);
// On the cuts along the imaginary axis beyond -i and i the real part takes the sign of the imaginary part.
// At i: kComplexDivisionByZero and kComplexLogOfZero, -0 + inf i; at -i: kComplexLogOfZero, -0 - inf i.
ComplexParts complexAtan(ComplexParts z, NumericFaults& faults);

}  // namespace tarnwick
