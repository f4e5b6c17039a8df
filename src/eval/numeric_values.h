// Between Values and the numeric code: the complex parts of any value, and the Value of a complex or rational
// result.
#pragma once

#include "numeric/complex.h"
#include "numeric/rational.h"
#include "runtime/value.h"

namespace tarnwick {

// A non-complex value takes part as number + 0i (a rational by its quotient, a boolean as 1 or 0, a string 0).
inline ComplexParts complexOf(const Value& value) {
    return ComplexParts{value.number, value.isComplex ? value.imaginary : 0.0};
}

// Complex even when the imaginary part is 0: nothing turns a complex result back into a plain number.
inline Value complexValue(ComplexParts z) { return Value::fromComplex(z.re, z.im); }

// Rational even when the denominator is 1; a result without an exact fraction is its plain number.
inline Value rationalValue(const RationalResult& r) {
    return r.exact ? Value::fromRational(r.fraction.num, r.fraction.den) : Value::fromNumber(r.value);
}

}  // namespace tarnwick
