// Fraction arithmetic: the conversion of doubles into fractions, normalisation, the operations and the faults
// they record when an exact result has no 64-bit fraction.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "numeric/rational.h"

namespace tarnwick {
namespace {

// NaN cannot be compared through describe, so its cases are checked on the value itself.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// "n/d" for an exact result, "~value" for a plain one.
std::string describe(const RationalResult& r) {
    // std::to_string prints a finite double with six decimals and infinity as "inf", which is the
    // form the expected strings use.
    if (!r.exact) return "~" + std::to_string(r.value);
    return std::to_string(r.fraction.num) + "/" + std::to_string(r.fraction.den);
}

// Near values such as 0.333333333333 snap to a small fraction, while 0.3333 stays exact; 1e-13
// comes out as zero, and the 9007199254740993.0 literal is already 2^53 as a double.
TEST(Rational, FromDouble) {
    const struct {
        double x;
        const char* expected;
    } cases[] = {
        {0.75, "3/4"},
        {0.1, "1/10"},
        {1.0 / 3.0, "1/3"},
        {1.0 / 7.0, "1/7"},
        {-2.5, "-5/2"},
        {123456.789, "123456789/1000"},
        {0.333333333333, "1/3"},
        {0.3333, "3333/10000"},
        {1e-13, "0/1"},
        {3.141592653589793, "1146408/364913"},
        {0.0, "0/1"},
        {9007199254740993.0, "9007199254740992/1"},
        {9.2e18, "9200000000000000000/1"},
        // No fraction: the value comes back as it is.
        {kInf, "~inf"},
        {-1e19, "~-10000000000000000000.000000"},
        {9223372036854775808.0, "~9223372036854775808.000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(describe(rationalFromDouble(c.x)), c.expected) << c.x;
    // NaN has no fraction and comes back unchanged as the plain value.
    EXPECT_FALSE(rationalFromDouble(kNaN).exact);
    EXPECT_TRUE(std::isnan(rationalFromDouble(kNaN).value));
    // Large values with a fraction part must not overflow the convergents' numerators.
    const RationalResult big = rationalFromDouble(1e10 + 0.3);
    ASSERT_TRUE(big.exact);
    EXPECT_GT(big.fraction.den, 0);
    EXPECT_NEAR(static_cast<double>(big.fraction.num) / static_cast<double>(big.fraction.den), 1e10 + 0.3, 0.1);
}

// Whole parts round half to even (2.5 gives 2, 3.5 gives 4), and the sign moves to the numerator
// (6/-8 gives -3/4).
TEST(Rational, FromPartsRoundsToEvenAndRefusesWhatNoFractionHolds) {
    const struct {
        double num, den;
        std::string expected;
        NumericFaults faults;
    } cases[] = {
        {2.5, 1, "2/1", 0},
        {3.5, 1, "4/1", 0},
        {6, -8, "-3/4", 0},
        {0, 7, "0/1", 0},
        {0, 1e300, "0/1", 0},
        {5, 0, "0/1", kRationalZeroDenominator},
        {1e300, 0, "0/1", kRationalZeroDenominator},
        {9.2e18, 1, "9200000000000000000/1", 0},
        // The double nearest to -(2^63 - 1) is -2^63 itself, which no normalised fraction holds.
        {-9223372036854775807.0, 1, "~-9223372036854775808.000000", kRationalOutOfRange},
        {1e300, 1, "~" + std::to_string(1e300), kRationalOutOfRange},
        {1e20, 3, "~" + std::to_string(1e20 / 3), kRationalOutOfRange},
        {1, 1e19, "~0.000000", kRationalOutOfRange},
        {kInf, 1, "~inf", kRationalOutOfRange},
    };
    for (const auto& c : cases) {
        NumericFaults faults = 0;
        const RationalResult r = rationalFromParts(c.num, c.den, faults);
        EXPECT_EQ(describe(r), c.expected) << c.num << "/" << c.den;
        EXPECT_EQ(faults, c.faults) << c.num << "/" << c.den;
    }
    // A NaN part is recorded as out of range, and its value stays NaN.
    NumericFaults faults = 0;
    EXPECT_TRUE(std::isnan(rationalFromParts(kNaN, 1, faults).value));
    EXPECT_EQ(faults, kRationalOutOfRange);
}

// The INT64_MIN cases check that reduction happens without negating: INT64_MIN/2 reduces to -2^62,
// and INT64_MAX/INT64_MAX gives 1/1 without overflowing its cross products.
TEST(Rational, NormalizeAndArithmetic) {
    const struct {
        RationalResult result;
        const char* expected;
    } cases[] = {
        {[] { NumericFaults f = 0; return rationalNormalize(6, -8, f); }(), "-3/4"},
        {[] { NumericFaults f = 0; return rationalNormalize(INT64_MIN, 2, f); }(), "-4611686018427387904/1"},
        {[] { NumericFaults f = 0; return rationalAdd({1, 3}, {1, 6}, f); }(), "1/2"},
        {[] { NumericFaults f = 0; return rationalSub({1, 3}, {1, 3}, f); }(), "0/1"},
        {[] { NumericFaults f = 0; return rationalMul({-2, 3}, {9, 4}, f); }(), "-3/2"},
        {[] { NumericFaults f = 0; return rationalDiv({1, 2}, {-3, 4}, f); }(), "-2/3"},
        {[] { NumericFaults f = 0; return rationalDiv({INT64_MAX, 1}, {INT64_MAX, 1}, f); }(), "1/1"},
        {[] { NumericFaults f = 0; return rationalPow({2, 3}, -3, f); }(), "27/8"},
        {[] { NumericFaults f = 0; return rationalPow({-1, 2}, 3, f); }(), "-1/8"},
        {[] { NumericFaults f = 0; return rationalPow({1, 1}, INT64_MIN, f); }(), "1/1"},
        {[] { NumericFaults f = 0; return rationalPow({0, 1}, 0, f); }(), "1/1"},
    };
    for (const auto& c : cases) EXPECT_EQ(describe(c.result), c.expected);
}

// The captureless lambdas convert to the plain function pointer in each case.
TEST(Rational, FaultsOfEachOperation) {
    const struct {
        const char* what;
        RationalResult (*operation)(NumericFaults&);
        NumericFaults expected;
        // Zero-denominator, division-by-zero and negative-power-of-zero faults still give an exact
        // result, while every overflow falls back to a plain one.
        bool exact;
    } cases[] = {
        {"normalize 5/0", [](NumericFaults& f) { return rationalNormalize(5, 0, f); }, kRationalZeroDenominator, true},
        {"normalize -2^63/-1", [](NumericFaults& f) { return rationalNormalize(INT64_MIN, -1, f); },
         kRationalOutOfRange, false},
        {"1/2 / 0", [](NumericFaults& f) { return rationalDiv({1, 2}, {0, 1}, f); }, kRationalDivisionByZero, true},
        {"0 ^ -1", [](NumericFaults& f) { return rationalPow({0, 1}, -1, f); }, kRationalNegativePowerOfZero, true},
        {"2 ^ 63", [](NumericFaults& f) { return rationalPow({2, 1}, 63, f); }, kRationalOverflow, false},
        {"(1/2) ^ -64", [](NumericFaults& f) { return rationalPow({1, 2}, -64, f); }, kRationalOverflow, false},
        {"-2^63 ^ -1", [](NumericFaults& f) { return rationalPow({INT64_MIN, 1}, -1, f); }, kRationalOverflow,
         false},
        {"max + max", [](NumericFaults& f) { return rationalAdd({INT64_MAX, 1}, {INT64_MAX, 1}, f); },
         kRationalOverflow, false},
        {"-max - max", [](NumericFaults& f) { return rationalSub({-INT64_MAX, 1}, {INT64_MAX, 1}, f); },
         kRationalOverflow, false},
        {"1/max * 1/max", [](NumericFaults& f) { return rationalMul({1, INT64_MAX}, {1, INT64_MAX}, f); },
         kRationalOverflow, false},
        {"max / (1/max)", [](NumericFaults& f) { return rationalDiv({INT64_MAX, 1}, {1, INT64_MAX}, f); },
         kRationalOverflow, false},
    };
    for (const auto& c : cases) {
        NumericFaults faults = 0;
        const RationalResult r = c.operation(faults);
        EXPECT_EQ(faults, c.expected) << c.what;
        EXPECT_EQ(r.exact, c.exact) << c.what;
    }
    // The plain number of an overflowing result is the exact value rounded once.
    NumericFaults faults = 0;
    EXPECT_EQ(rationalAdd({INT64_MAX, 1}, {INT64_MAX, 1}, faults).value, 18446744073709551614.0);
    EXPECT_EQ(rationalPow({3, 2}, 100, faults).value, std::pow(1.5, 100.0));
    // 2^2000 is beyond the range of double, so the plain value is infinity.
    EXPECT_EQ(rationalPow({2, 1}, 2000, faults).value, kInf);
}

}  // namespace
}  // namespace tarnwick
