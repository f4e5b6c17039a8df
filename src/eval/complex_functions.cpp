// The complex built-ins: COMPLEX, REAL, IMAG, CABS, CARG, CONJ, RECT and the elementary functions CEXP ... CATAN.
// Any numeric argument is taken as number + imaginary part (0 unless it is complex); every result whose kind is
// complex stays complex even when its imaginary part is 0.
#include <cmath>

#include "eval/builtins.h"
#include "eval/numeric_values.h"
#include "exec/interpreter.h"
#include "numeric/complex_functions.h"
#include "runtime/numeric_messages.h"

namespace tarnwick {

namespace {

using ComplexRule = ComplexParts (*)(ComplexParts);
using ComplexRuleWithFaults = ComplexParts (*)(ComplexParts, NumericFaults&);

// A call that lacks its argument gives the number 0, as every built-in does.
template <ComplexRule Rule>
Value complexUnary(CallContext& call) {
    if (call.arg[0] == nullptr) return Value{};
    return complexValue(Rule(complexOf(*call.arg[0])));
}

template <ComplexRuleWithFaults Rule>
Value complexUnaryWithFaults(CallContext& call) {
    if (call.arg[0] == nullptr) return Value{};
    NumericFaults faults = 0;
    const Value result = complexValue(Rule(complexOf(*call.arg[0]), faults));
    reportNumericFaults(call.interp.report, faults);
    return result;
}

// COMPLEX(re [, im]): the real parts of the arguments; im defaults to 0.
Value complexFunction(CallContext& call) {
    if (call.arg[0] == nullptr) return Value{};
    return Value::fromComplex(call.arg[0]->number, call.arg[1] ? call.arg[1]->number : 0.0);
}

// REAL, IMAG, CABS and CARG: a number from the argument's parts, each rule also the built-in's rule on parts.
double realPart(double re, double) { return re; }
double imaginaryPart(double, double im) { return im; }
// The angle in -pi ... pi.
double angle(double re, double im) { return std::atan2(im, re); }

template <PartsFunction Rule>
Value numberOfParts(CallContext& call) {
    if (call.arg[0] == nullptr) return Value{};
    const ComplexParts z = complexOf(*call.arg[0]);
    return Value::fromNumber(Rule(z.re, z.im));
}

ComplexParts conjugate(ComplexParts z) { return ComplexParts{z.re, -z.im}; }

// RECT(r, theta): the number of modulus r and angle theta (radians).
Value rectFunction(CallContext& call) {
    if (call.arg[0] == nullptr || call.arg[1] == nullptr) return Value{};
    const double r = call.arg[0]->number;
    const double theta = call.arg[1]->number;
    return Value::fromComplex(r * std::cos(theta), r * std::sin(theta));
}

constexpr BuiltinEntry kComplexBuiltins[] = {
    {"complex", complexFunction},
    {"real", numberOfParts<realPart>, realPart},
    {"imag", numberOfParts<imaginaryPart>, imaginaryPart},
    {"cabs", numberOfParts<complexModulus>, complexModulus},
    {"carg", numberOfParts<angle>, angle},
    {"conj", complexUnary<conjugate>},
    {"rect", rectFunction},
    {"cexp", complexUnary<complexExp>},
    {"clog", complexUnaryWithFaults<complexLog>},
    {"clog10", complexUnaryWithFaults<complexLog10>},
    {"csqrt", complexUnary<complexSqrt>},
    {"csin", complexUnary<complexSin>},
    {"ccos", complexUnary<complexCos>},
    {"ctan", complexUnary<complexTan>},
    {"csinh", complexUnary<complexSinh>},
    {"ccosh", complexUnary<complexCosh>},
    {"ctanh", complexUnary<complexTanh>},
    {"casin", complexUnary<complexAsin>},
    {"cacos", complexUnary<complexAcos>},
    {"catan", complexUnaryWithFaults<complexAtan>},
};

}  // namespace

std::span<const BuiltinEntry> complexBuiltins() { return kComplexBuiltins; }

}  // namespace tarnwick
