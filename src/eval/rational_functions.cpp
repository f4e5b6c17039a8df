// The rational built-ins: RAT, NUM, DEN, RINV and RABS. A number that no 64-bit fraction holds is never
// saturated into one: it stays a plain number, with a message.
#include <cmath>

#include "eval/builtins.h"
#include "eval/numeric_values.h"
#include "exec/interpreter.h"
#include "numeric/rational.h"
#include "runtime/numeric_messages.h"

namespace tarnwick {

namespace {

// The result as a value, after the messages of the faults met on the way to it.
Value reported(CallContext& call, const RationalResult& result, NumericFaults faults) {
    reportNumericFaults(call.interp.report, faults);
    return rationalValue(result);
}

// The fraction of a plain number; one without any (NaN, an infinity, 2^63 and beyond) is a fault.
RationalResult fractionFromNumber(double x, NumericFaults& faults) {
    const RationalResult r = rationalFromDouble(x);
    if (!r.exact) faults |= kRationalOutOfRange;
    return r;
}

// RAT(x): the nearest fraction of x (a rational x is its own). RAT(n, d): n/d, each rounded to a whole number.
Value ratFunction(CallContext& call) {
    if (call.arg[0] == nullptr) return Value{};
    const Value& x = *call.arg[0];
    if (x.isRational && call.arg[1] == nullptr) return Value::fromRational(x.numerator, x.denominator);
    NumericFaults faults = 0;
    const RationalResult r = call.arg[1] != nullptr ? rationalFromParts(x.number, call.arg[1]->number, faults)
                                                    : fractionFromNumber(x.number, faults);
    return reported(call, r, faults);
}

// NUM and DEN of a rational are its parts; any other number counts as its whole part over 1.
Value numFunction(CallContext& call) {
    if (call.arg[0] == nullptr) return Value{};
    const Value& x = *call.arg[0];
    if (x.isRational) return Value::fromNumber(static_cast<double>(x.numerator));
    return Value::fromNumber(std::trunc(x.number) + 0.0);  // + 0.0: no "-0" for NUM(-0.5)
}

Value denFunction(CallContext& call) {
    if (call.arg[0] == nullptr) return Value{};
    const Value& x = *call.arg[0];
    return Value::fromNumber(x.isRational ? static_cast<double>(x.denominator) : 1.0);
}

// The reciprocal as a fraction. A number too small for a fraction of its own (below about 1e-9 the nearest
// fraction is 0) still has a reciprocal: that of 1/x, so that only 0 itself is a division by zero. A number
// without a fraction (NaN, an infinity, 2^63 and beyond) has no 64-bit reciprocal either: its 1/x would round
// to the fraction 0, so it gives the plain 1/x with the out-of-range message instead.
Value rinvFunction(CallContext& call) {
    if (call.arg[0] == nullptr) return Value{};
    const Value& x = *call.arg[0];
    NumericFaults faults = 0;
    RationalResult r;
    if (x.isRational) {
        r = rationalNormalize(x.denominator, x.numerator, faults);
    } else if (x.number == 0.0) {
        r = rationalNormalize(1, 0, faults);
    } else if (const RationalResult f = rationalFromDouble(x.number); !f.exact) {
        faults |= kRationalOutOfRange;
        r = RationalResult{Fraction{}, false, 1.0 / x.number + 0.0};  // + 0.0: no "-0" for -inf
    } else if (f.fraction.num != 0) {
        r = rationalNormalize(f.fraction.den, f.fraction.num, faults);
    } else {
        r = fractionFromNumber(1.0 / x.number, faults);
    }
    return reported(call, r, faults);
}

Value rabsFunction(CallContext& call) {
    if (call.arg[0] == nullptr) return Value{};
    const Value& x = *call.arg[0];
    if (!x.isRational) return Value::fromNumber(std::fabs(x.number));
    if (x.numerator >= 0) return Value::fromRational(x.numerator, x.denominator);
    // Normalising n/-d moves the sign over in 128 bits, so -2^63 cannot overflow.
    NumericFaults faults = 0;
    const RationalResult r = rationalNormalize(x.numerator, -x.denominator, faults);
    return reported(call, r, faults);
}

constexpr BuiltinEntry kRationalBuiltins[] = {
    {"rat", ratFunction},
    {"num", numFunction},
    {"den", denFunction},
    {"rinv", rinvFunction},
    {"rabs", rabsFunction},
};

}  // namespace

std::span<const BuiltinEntry> rationalBuiltins() { return kRationalBuiltins; }

}  // namespace tarnwick
