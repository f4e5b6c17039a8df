// Fraction arithmetic. Intermediate products are formed in 128 bits, where the products of two 64-bit
// values always fit; only the reduced result has to come back into 64 bits (see Fraction's range).
#include "numeric/rational.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace tarnwick {

namespace {

using Wide = __int128;
using WideUnsigned = unsigned __int128;

constexpr int64_t kMaxMagnitude = std::numeric_limits<int64_t>::max();
// Convergents stop before their denominator exceeds this, so fractions from doubles stay readable.
constexpr int64_t kMaxConvergentDenominator = 1000000000;
constexpr int kMaxConvergentSteps = 64;
// 2^63 as a double: the first magnitude that no int64 holds.
constexpr double kTwoTo63 = 9223372036854775808.0;

uint64_t gcd64(uint64_t a, uint64_t b) {
    while (b != 0) {
        uint64_t t = a % b;
        a = b;
        b = t;
    }
    return a;
}

WideUnsigned gcdWide(WideUnsigned a, WideUnsigned b) {
    while (b != 0) {
        // The 64-bit remainder is much cheaper, and Euclid's values only shrink.
        if ((a >> 64) == 0 && (b >> 64) == 0) return gcd64(static_cast<uint64_t>(a), static_cast<uint64_t>(b));
        WideUnsigned t = a % b;
        a = b;
        b = t;
    }
    return a;
}

RationalResult exactResult(int64_t num, int64_t den) { return RationalResult{Fraction{num, den}, true, 0.0}; }

RationalResult inexactResult(double value) { return RationalResult{Fraction{}, false, value}; }

// Lowest terms of any fraction whose parts are below 2^127 in magnitude. A reduced result beyond 64 bits
// records `rangeFault` and gives the quotient as a double.
RationalResult reduceWide(Wide num, Wide den, NumericFaults& faults, NumericFault rangeFault) {
    if (den == 0) {
        faults |= kRationalZeroDenominator;
        return RationalResult{};
    }
    if (num == 0) return RationalResult{};
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const bool negative = num < 0;
    WideUnsigned magnitude = negative ? static_cast<WideUnsigned>(-num) : static_cast<WideUnsigned>(num);
    WideUnsigned denominator = static_cast<WideUnsigned>(den);
    const WideUnsigned g = gcdWide(magnitude, denominator);
    if (g >= 2) {
        magnitude /= g;
        denominator /= g;
    }
    const auto limit = static_cast<WideUnsigned>(kMaxMagnitude);
    if (magnitude > limit || denominator > limit) {
        faults |= rangeFault;
        const double value = static_cast<double>(magnitude) / static_cast<double>(denominator);
        return inexactResult(negative ? -value : value);
    }
    const auto n = static_cast<int64_t>(magnitude);
    return exactResult(negative ? -n : n, static_cast<int64_t>(denominator));
}

}  // namespace

RationalResult rationalNormalize(int64_t num, int64_t den, NumericFaults& faults) {
    return reduceWide(num, den, faults, kRationalOutOfRange);
}

RationalResult rationalFromParts(double num, double den, NumericFaults& faults) {
    const double n = std::nearbyint(num);
    const double d = std::nearbyint(den);
    if (d == 0.0) {
        faults |= kRationalZeroDenominator;
        return RationalResult{};
    }
    const bool representable = std::fabs(n) < kTwoTo63 && std::fabs(d) < kTwoTo63;  // false for NaN too
    if (n == 0.0 && !std::isnan(d)) return RationalResult{};
    if (!representable) {
        faults |= kRationalOutOfRange;
        return inexactResult(n / d);
    }
    return rationalNormalize(static_cast<int64_t>(n), static_cast<int64_t>(d), faults);
}

RationalResult rationalFromDouble(double x) {
    if (x == 0.0) return RationalResult{};
    const double a = std::fabs(x);
    if (!(a < kTwoTo63)) return inexactResult(x);  // NaN and infinities too
    const double tolerance = 1e-12 * std::max(1.0, a);

    // h/k are the convergents; 128 bits hold q * h even when it overshoots the 64-bit range.
    Wide h2 = 0, h1 = 1, k2 = 1, k1 = 0;
    Wide h = 0, k = 1;
    double t = a;
    for (int step = 0; step < kMaxConvergentSteps; ++step) {
        // t < 2^63 on the first step and below 1e15 afterwards, so q fits.
        const auto q = static_cast<int64_t>(t);
        const Wide nextK = q * k1 + k2;
        const Wide nextH = q * h1 + h2;
        // The first step cannot stop here (its k is 1 and its h is below 2^63), so a previous convergent exists.
        if (nextK > kMaxConvergentDenominator || nextH > kMaxMagnitude) break;
        h = nextH;
        k = nextK;
        if (std::fabs(a - static_cast<double>(h) / static_cast<double>(k)) <= tolerance) break;
        const double r = t - static_cast<double>(q);
        if (r <= 1e-15) break;
        t = 1.0 / r;
        h2 = h1;
        h1 = h;
        k2 = k1;
        k1 = k;
    }
    if (h == 0) return RationalResult{};
    const auto g = gcd64(static_cast<uint64_t>(h), static_cast<uint64_t>(k));
    const auto n = static_cast<int64_t>(h / g);
    const auto d = static_cast<int64_t>(k / g);
    return exactResult(x < 0 ? -n : n, d);
}

RationalResult rationalAdd(Fraction a, Fraction b, NumericFaults& faults) {
    return reduceWide(Wide{a.num} * b.den + Wide{b.num} * a.den, Wide{a.den} * b.den, faults, kRationalOverflow);
}

RationalResult rationalSub(Fraction a, Fraction b, NumericFaults& faults) {
    return reduceWide(Wide{a.num} * b.den - Wide{b.num} * a.den, Wide{a.den} * b.den, faults, kRationalOverflow);
}

RationalResult rationalMul(Fraction a, Fraction b, NumericFaults& faults) {
    return reduceWide(Wide{a.num} * b.num, Wide{a.den} * b.den, faults, kRationalOverflow);
}

RationalResult rationalDiv(Fraction a, Fraction b, NumericFaults& faults) {
    if (b.num == 0) {
        faults |= kRationalDivisionByZero;
        return RationalResult{};
    }
    return reduceWide(Wide{a.num} * b.den, Wide{a.den} * b.num, faults, kRationalOverflow);
}

RationalResult rationalPow(Fraction base, int64_t exponent, NumericFaults& faults) {
    if (exponent == 0) return exactResult(1, 1);
    int64_t n = base.num;
    int64_t d = base.den;
    uint64_t e = static_cast<uint64_t>(exponent);
    if (exponent < 0) {
        if (n == 0) {
            faults |= kRationalNegativePowerOfZero;
            return RationalResult{};
        }
        std::swap(n, d);
        e = 0 - e;  // the magnitude, also for the most negative exponent
    } else if (d == 0) {
        faults |= kRationalZeroDenominator;
        n = 0;
        d = 1;
    }
    const RationalResult reduced = reduceWide(n, d, faults, kRationalOverflow);
    if (!reduced.exact) return inexactResult(std::pow(reduced.value, static_cast<double>(e)));
    n = reduced.fraction.num;
    d = reduced.fraction.den;
    const double baseValue = static_cast<double>(n) / static_cast<double>(d);
    const double exponentValue = static_cast<double>(e);
    int64_t p = 1, q = 1;
    while (e > 0) {
        bool overflow = false;
        if (e & 1) {
            overflow |= __builtin_mul_overflow(p, n, &p);
            overflow |= __builtin_mul_overflow(q, d, &q);
        }
        if (e >= 2) {
            overflow |= __builtin_mul_overflow(n, n, &n);
            overflow |= __builtin_mul_overflow(d, d, &d);
        }
        if (overflow) {
            faults |= kRationalOverflow;
            return inexactResult(std::pow(baseValue, exponentValue));
        }
        e >>= 1;
    }
    return reduceWide(p, q, faults, kRationalOverflow);
}

}  // namespace tarnwick
