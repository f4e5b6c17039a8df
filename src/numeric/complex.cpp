// Complex operator arithmetic: the exact rounding of products and quotients is part of the language, so the
// fused multiply-adds are written out rather than left to the compiler.
#include "numeric/complex.h"

#include <cmath>

#include "console/console_services.h"

namespace tarnwick {

namespace {

// Parts closer than this compare equal.
constexpr double kEqualityTolerance = 1e-12;

Value complexValue(ComplexParts z) { return Value::fromComplex(z.re, z.im); }

}  // namespace

double complexModulus(double re, double im) {
    const double x = std::fabs(re);
    const double y = std::fabs(im);
    if (x == 0.0) return y;
    if (y == 0.0) return x;
    const double m = x > y ? x : y;
    const double s = x > y ? y : x;
    const double ratio = s / m;
    return m * std::sqrt(1.0 + ratio * ratio);
}

ComplexParts complexMultiply(ComplexParts a, ComplexParts b) {
    const double bd = a.im * b.im;
    const double bc = a.im * b.re;
    return ComplexParts{std::fma(a.re, b.re, -bd), std::fma(a.re, b.im, bc)};
}

ComplexParts complexDivide(Interpreter& interp, ComplexParts a, ComplexParts b) {
    const double c = b.re;
    const double d = b.im;
    if (c == 0.0 && d == 0.0) {
        printLine(interp, "Division by zero in complex arithmetic");
        return ComplexParts{};
    }
    if (std::fabs(c) >= std::fabs(d)) {
        const double r = d / c;
        const double den = std::fma(d, r, c);
        return ComplexParts{std::fma(a.im, r, a.re) / den, std::fma(-a.re, r, a.im) / den};
    }
    const double r = c / d;
    const double den = std::fma(c, r, d);
    return ComplexParts{std::fma(a.re, r, a.im) / den, std::fma(a.im, r, -a.re) / den};
}

ComplexParts complexPower(ComplexParts base, ComplexParts exponent) {
    if (base.re == 0.0 && base.im == 0.0) {
        const bool zeroExponent = exponent.re == 0.0 && exponent.im == 0.0;
        return ComplexParts{zeroExponent ? 1.0 : 0.0, 0.0};
    }
    const double logModulus = std::log(complexModulus(base.re, base.im));
    const double angle = std::atan2(base.im, base.re);
    const double m = std::exp(exponent.re * logModulus - exponent.im * angle);
    const double w = exponent.re * angle + exponent.im * logModulus;
    return ComplexParts{m * std::cos(w), m * std::sin(w)};
}

bool applyComplexOperator(Interpreter& interp, BinaryOperator op, const Value& left, const Value& right,
                          Value& result) {
    const ComplexParts a = complexOf(left);
    const ComplexParts b = complexOf(right);
    switch (op) {
        case BinaryOperator::Add:
            result = complexValue(ComplexParts{a.re + b.re, a.im + b.im});
            return true;
        case BinaryOperator::Subtract:
            result = complexValue(ComplexParts{a.re - b.re, a.im - b.im});
            return true;
        case BinaryOperator::Multiply:
            result = complexValue(complexMultiply(a, b));
            return true;
        case BinaryOperator::Divide:
            result = complexValue(complexDivide(interp, a, b));
            return true;
        case BinaryOperator::Power:
            result = complexValue(complexPower(a, b));
            return true;
        case BinaryOperator::Equal:
        case BinaryOperator::NotEqual: {
            // <> is the exact negation of =, also when a part is NaN (where "the larger difference is at
            // least the tolerance" would make both comparisons false).
            const bool same = std::fabs(a.re - b.re) < kEqualityTolerance &&
                              std::fabs(a.im - b.im) < kEqualityTolerance;
            result = Value::fromBoolean(op == BinaryOperator::Equal ? same : !same);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace tarnwick
