// The faults that complex and rational arithmetic can meet. Numeric code only records them in a set of bits;
// the layer that called it prints one message per fault (see runtime/numeric_messages.h).
#pragma once

namespace tarnwick {

// One bit per fault. When one operation meets several, their messages are printed in the order of the bits.
enum NumericFault : unsigned {
    kComplexDivisionByZero = 1u << 0,     // a complex quotient with the divisor 0 + 0i
    kComplexLogOfZero = 1u << 1,          // the logarithm of 0 + 0i
    kRationalZeroDenominator = 1u << 2,   // a fraction written or built with the denominator 0
    kRationalDivisionByZero = 1u << 3,    // a fraction divided by 0
    kRationalNegativePowerOfZero = 1u << 4,  // 0 raised to a negative whole power
    kRationalOutOfRange = 1u << 5,        // a number or integer pair that no 64-bit fraction holds
    kRationalOverflow = 1u << 6,          // an exact result of fraction arithmetic beyond 64 bits
};

using NumericFaults = unsigned;

}  // namespace tarnwick
