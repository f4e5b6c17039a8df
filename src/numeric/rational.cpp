// Fraction arithmetic. Intermediate products are formed in 128 bits, where the products of two 64-bit
// values always fit; only the reduced result has to come back into 64 bits (see Fraction's range).
#include "numeric/rational.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "console/console_services.h"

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

const char* const kZeroDenominatorMessage = "Division by zero in rational number (denominator = 0)";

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

Fraction zeroDenominator(Interpreter& interp) {
    printLine(interp, kZeroDenominatorMessage);
    return Fraction{};
}

// Lowest terms of any fraction whose parts are below 2^127 in magnitude.
Fraction reduceWide(Interpreter& interp, Wide num, Wide den) {
    if (den == 0) return zeroDenominator(interp);
    if (num == 0) return Fraction{};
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
        return rationalFromDouble(static_cast<double>(num) / static_cast<double>(den));
    }
    const auto n = static_cast<int64_t>(magnitude);
    return Fraction{negative ? -n : n, static_cast<int64_t>(denominator)};
}

}  // namespace

int64_t roundToInt64(double x) {
    if (std::isnan(x)) return 0;
    // nearbyint rounds ties to even in the default rounding mode.
    const double r = std::nearbyint(x);
    if (r >= kTwoTo63) return kMaxMagnitude;
    if (r <= -kTwoTo63) return -kMaxMagnitude;
    return static_cast<int64_t>(r);
}

Fraction rationalNormalize(Interpreter& interp, int64_t num, int64_t den) {
    return reduceWide(interp, num, den);
}

Fraction rationalFromDouble(double x) {
    if (std::isnan(x) || x == 0.0) return Fraction{};
    const double a = std::fabs(x);
    if (a >= kTwoTo63) return Fraction{x < 0 ? -kMaxMagnitude : kMaxMagnitude, 1};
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
    if (h == 0) return Fraction{};
    const auto g = gcd64(static_cast<uint64_t>(h), static_cast<uint64_t>(k));
    auto n = static_cast<int64_t>(h / g);
    auto d = static_cast<int64_t>(k / g);
    return Fraction{x < 0 ? -n : n, d};
}

Fraction rationalAdd(Interpreter& interp, Fraction a, Fraction b) {
    return reduceWide(interp, Wide{a.num} * b.den + Wide{b.num} * a.den, Wide{a.den} * b.den);
}

Fraction rationalSub(Interpreter& interp, Fraction a, Fraction b) {
    return reduceWide(interp, Wide{a.num} * b.den - Wide{b.num} * a.den, Wide{a.den} * b.den);
}

Fraction rationalMul(Interpreter& interp, Fraction a, Fraction b) {
    return reduceWide(interp, Wide{a.num} * b.num, Wide{a.den} * b.den);
}

Fraction rationalDiv(Interpreter& interp, Fraction a, Fraction b) {
    if (b.num == 0) {
        printLine(interp, "Division by zero in rational arithmetic");
        return Fraction{};
    }
    return reduceWide(interp, Wide{a.num} * b.den, Wide{a.den} * b.num);
}

Fraction rationalPow(Interpreter& interp, Fraction base, int64_t exponent) {
    if (exponent == 0) return Fraction{1, 1};
    int64_t n = base.num;
    int64_t d = base.den;
    uint64_t e = static_cast<uint64_t>(exponent);
    if (exponent < 0) {
        if (n == 0) {
            printLine(interp, "Division by zero in negative rational power");
            return Fraction{};
        }
        std::swap(n, d);
        e = 0 - e;  // the magnitude, also for the most negative exponent
    } else if (d == 0) {
        printLine(interp, kZeroDenominatorMessage);
        n = 0;
        d = 1;
    }
    const Fraction b = reduceWide(interp, n, d);
    n = b.num;
    d = b.den;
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
        // An exact power beyond 64 bits falls back to the nearest fraction of its value.
        if (overflow) return rationalFromDouble(std::pow(baseValue, exponentValue));
        e >>= 1;
    }
    return reduceWide(interp, p, q);
}

Fraction fractionOf(const Value& value) {
    if (value.isRational) return Fraction{value.numerator, value.denominator};
    return rationalFromDouble(value.number);
}

Value rationalValue(Fraction f) { return Value::fromRational(f.num, f.den); }

bool applyRationalOperator(Interpreter& interp, BinaryOperator op, const Value& left, const Value& right,
                           Value& result) {
    switch (op) {
        case BinaryOperator::Add:
            result = rationalValue(rationalAdd(interp, fractionOf(left), fractionOf(right)));
            return true;
        case BinaryOperator::Subtract:
            result = rationalValue(rationalSub(interp, fractionOf(left), fractionOf(right)));
            return true;
        case BinaryOperator::Multiply:
            result = rationalValue(rationalMul(interp, fractionOf(left), fractionOf(right)));
            return true;
        case BinaryOperator::Divide:
            result = rationalValue(rationalDiv(interp, fractionOf(left), fractionOf(right)));
            return true;
        case BinaryOperator::Power: {
            // Only whole exponents stay exact; a fractional one takes the real power.
            const double e = right.number;
            if (!(e == std::trunc(e))) return false;
            result = rationalValue(rationalPow(interp, fractionOf(left), roundToInt64(e)));
            return true;
        }
        case BinaryOperator::Equal:
        case BinaryOperator::NotEqual: {
            const Fraction a = fractionOf(left);
            const Fraction c = fractionOf(right);
            const bool same = a.num == c.num && a.den == c.den;
            result = Value::fromBoolean(op == BinaryOperator::Equal ? same : !same);
            return true;
        }
        case BinaryOperator::Less:
        case BinaryOperator::Greater:
        case BinaryOperator::LessEqual:
        case BinaryOperator::GreaterEqual: {
            const Fraction a = fractionOf(left);
            const Fraction c = fractionOf(right);
            const double lhs = static_cast<double>(a.num) * static_cast<double>(c.den);
            const double rhs = static_cast<double>(c.num) * static_cast<double>(a.den);
            bool truth = false;
            if (op == BinaryOperator::Less) truth = lhs < rhs;
            if (op == BinaryOperator::Greater) truth = lhs > rhs;
            if (op == BinaryOperator::LessEqual) truth = lhs <= rhs;
            if (op == BinaryOperator::GreaterEqual) truth = lhs >= rhs;
            result = Value::fromBoolean(truth);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace tarnwick
