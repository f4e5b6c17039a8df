// Complex arithmetic: the exact rounding of products and quotients is part of the language, so the fused
// multiply-adds are written out rather than left to the compiler.
#include "numeric/complex.h"

#include <cmath>

namespace tarnwick {

namespace {

// Parts above this magnitude make the square root's intermediate sums overflow; the root is then taken of
// z/4 and doubled, which changes no digit (both scalings are exact powers of two).
constexpr double kSqrtScaleThreshold = 0x1p1020;

// ln |z|. When the modulus itself overflows although both parts are finite, ln m + ln(1 + (s/m)^2) / 2 is
// still finite: a power of such a number needs only the logarithm.
double logModulus(double re, double im) {
    const double modulus = complexModulus(re, im);
    if (!std::isinf(modulus) || !std::isfinite(re) || !std::isfinite(im)) return std::log(modulus);
    const double m = std::fmax(std::fabs(re), std::fabs(im));
    const double ratio = std::fmin(std::fabs(re), std::fabs(im)) / m;
    return std::log(m) + 0.5 * std::log1p(ratio * ratio);
}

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

ComplexParts complexDivide(ComplexParts a, ComplexParts b, NumericFaults& faults) {
    const double c = b.re;
    const double d = b.im;
    if (c == 0.0 && d == 0.0) {
        faults |= kComplexDivisionByZero;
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
    const double lnModulus = logModulus(base.re, base.im);
    const double angle = std::atan2(base.im, base.re);
    const double m = std::exp(exponent.re * lnModulus - exponent.im * angle);
    const double w = exponent.re * angle + exponent.im * lnModulus;
    return ComplexParts{m * std::cos(w), m * std::sin(w)};
}

ComplexParts complexSqrt(ComplexParts z) {
    const double a = z.re;
    const double b = z.im;
    const bool huge = std::fabs(a) > kSqrtScaleThreshold || std::fabs(b) > kSqrtScaleThreshold;
    if (huge && std::isfinite(a) && std::isfinite(b)) {
        const ComplexParts root = complexSqrt(ComplexParts{a * 0.25, b * 0.25});
        return ComplexParts{root.re * 2.0, root.im * 2.0};
    }
    const double d = complexModulus(a, b);
    if (d == 0.0) return ComplexParts{};
    if (a < 0) {
        const double t = std::sqrt((d - a) * 0.5);
        return ComplexParts{std::fabs(b) * 0.5 / t, b < 0 ? -t : t};
    }
    const double t = std::sqrt((d + a) * 0.5);
    return ComplexParts{t, b * 0.5 / t};
}

}  // namespace tarnwick
