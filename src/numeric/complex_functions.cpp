// The complex elementary functions. Textbook formulas built from e^x and e^-x cancel for small arguments and
// overflow to inf * 0 = NaN for large ones, and -i ln(iz + sqrt(1 - z^2)) cancels for large |z|; the standard
// library's complex functions are accurate over the whole plane, so they do the arithmetic. What is added here
// is the interpreter's own rules: the faults at the logarithm's and the arctangent's singular points, and which
// side of a branch cut a point on the cut belongs to.
#include "numeric/complex_functions.h"

#include <cmath>
#include <complex>
#include <limits>

namespace tarnwick {

namespace {

using StdComplex = std::complex<double>;

constexpr double kLog10OfE = 0.4342944819032518;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

StdComplex toStd(ComplexParts z) { return StdComplex(z.re, z.im); }
ComplexParts fromStd(StdComplex w) { return ComplexParts{w.real(), w.imag()}; }

// A real argument beyond -1 or 1 is placed on the side of the cut where the imaginary part has the opposite
// sign of the real part (the side the arcsine takes for such arguments whatever the sign of their zero).
StdComplex onArcsineCut(ComplexParts z) {
    if (z.im == 0.0 && std::fabs(z.re) > 1.0) z.im = std::copysign(0.0, -z.re);
    return toStd(z);
}

}  // namespace

ComplexParts complexExp(ComplexParts z) { return fromStd(std::exp(toStd(z))); }

ComplexParts complexLog(ComplexParts z, NumericFaults& faults) {
    if (z.re == 0.0 && z.im == 0.0) {
        faults |= kComplexLogOfZero;
        return ComplexParts{-kInfinity, 0.0};
    }
    return fromStd(std::log(toStd(z)));
}

ComplexParts complexLog10(ComplexParts z, NumericFaults& faults) {
    const ComplexParts w = complexLog(z, faults);
    return ComplexParts{w.re * kLog10OfE, w.im * kLog10OfE};
}

ComplexParts complexSin(ComplexParts z) { return fromStd(std::sin(toStd(z))); }
ComplexParts complexCos(ComplexParts z) { return fromStd(std::cos(toStd(z))); }
ComplexParts complexTan(ComplexParts z) { return fromStd(std::tan(toStd(z))); }
ComplexParts complexSinh(ComplexParts z) { return fromStd(std::sinh(toStd(z))); }
ComplexParts complexCosh(ComplexParts z) { return fromStd(std::cosh(toStd(z))); }
ComplexParts complexTanh(ComplexParts z) { return fromStd(std::tanh(toStd(z))); }

ComplexParts complexAsin(ComplexParts z) { return fromStd(std::asin(onArcsineCut(z))); }
ComplexParts complexAcos(ComplexParts z) { return fromStd(std::acos(onArcsineCut(z))); }

ComplexParts complexAtan(ComplexParts z, NumericFaults& faults) {
    if (z.re == 0.0 && std::fabs(z.im) == 1.0) {
        // The singular points. Towards i the arctangent grows to +inf i, towards -i to -inf i.
        if (z.im > 0) faults |= kComplexDivisionByZero;
        faults |= kComplexLogOfZero;
        return ComplexParts{-0.0, z.im > 0 ? kInfinity : -kInfinity};
    }
    if (z.re == 0.0 && std::fabs(z.im) > 1.0) z.re = std::copysign(0.0, z.im);
    return fromStd(std::atan(toStd(z)));
}

}  // namespace tarnwick
