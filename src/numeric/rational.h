// Exact fractions: normalisation, the conversion of a double into a fraction, and the arithmetic behind the
// operators and the rational functions. Nothing here prints: faults are recorded for the caller to report.
#pragma once

#include <cstdint>

#include "numeric/numeric_faults.h"

namespace tarnwick {

// A normalised fraction has den > 0, gcd(|num|, den) = 1, 0 as 0/1, and |num| <= 2^63 - 1 (so that it can
// always be negated).
struct Fraction {
    int64_t num = 0;
    int64_t den = 1;
};

// What a conversion or an operation gives: a normalised fraction, or, when the exact result has no 64-bit
// fraction (or the input was NaN or infinite), only its value as the nearest double (`exact` false).
struct RationalResult {
    Fraction fraction;
    bool exact = true;
    double value = 0.0;  // the result when not exact
};

// Sign to the numerator and lowest terms. A zero denominator records kRationalZeroDenominator and gives 0/1;
// a result beyond 64 bits (only from -2^63) records kRationalOutOfRange.
RationalResult rationalNormalize(int64_t num, int64_t den, NumericFaults& faults);

// The fraction of two numbers, each first rounded to the nearest integer (ties to even): a zero denominator
// records kRationalZeroDenominator and gives 0/1; NaN, infinite or 2^63 and beyond record kRationalOutOfRange
// and give the quotient of the rounded numbers as a double (0 over any such denominator is still 0/1).
RationalResult rationalFromParts(double num, double den, NumericFaults& faults);

// The continued-fraction expansion: convergents with denominators up to 10^9, tolerance 1e-12 relative
// (absolute below 1). NaN, infinities and magnitudes of 2^63 and more have no fraction: not exact, no fault
// recorded (the caller decides whether that is an error).
RationalResult rationalFromDouble(double x);

// Exact results in lowest terms. A result beyond 64 bits records kRationalOverflow and comes back as its
// value in double arithmetic.
RationalResult rationalAdd(Fraction a, Fraction b, NumericFaults& faults);
RationalResult rationalSub(Fraction a, Fraction b, NumericFaults& faults);
RationalResult rationalMul(Fraction a, Fraction b, NumericFaults& faults);
// Dividing by 0 records kRationalDivisionByZero and gives 0/1.
RationalResult rationalDiv(Fraction a, Fraction b, NumericFaults& faults);
// Integer power by square-and-multiply; 0 to a negative power records kRationalNegativePowerOfZero and
// gives 0/1; a power beyond 64 bits records kRationalOverflow and gives pow() of the base's value.
RationalResult rationalPow(Fraction base, int64_t exponent, NumericFaults& faults);

}  // namespace tarnwick
