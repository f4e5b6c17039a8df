// Complex arithmetic and functions: Smith's division, the modulus and power without early overflow, the square
// root's scaling, and the faults recorded at the singular points.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "numeric/complex.h"
#include "numeric/complex_functions.h"

namespace tarnwick {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// The modulus of 1e200 + 1e200i must come out as exactly sqrt(2) * 1e200, even though squaring
// either part (1e400) lies far beyond the largest double, about 1.8e308.
TEST(Complex, DivisionModulusAndPower) {
    NumericFaults faults = 0;
    EXPECT_EQ(complexModulus(3, -4), 5.0);
    EXPECT_EQ(complexModulus(0, -2), 2.0);
    EXPECT_EQ(complexModulus(1e200, 1e200), std::sqrt(2.0) * 1e200);
    // Smith's method keeps huge parts from overflowing.
    const ComplexParts q = complexDivide({1e300, 1e300}, {1e300, 1e300}, faults);
    EXPECT_EQ(q.re, 1.0);
    EXPECT_EQ(q.im, 0.0);
    const ComplexParts p = complexPower({0, 1}, {0, 1});  // i^i = e^(-pi/2)
    EXPECT_NEAR(p.re, std::exp(-M_PI / 2), 1e-15);
    EXPECT_NEAR(p.im, 0.0, 1e-15);
    // The same faults variable is passed to every call here, so this check has to come before the
    // division by zero below; that call then leaves exactly its own flag.
    EXPECT_EQ(faults, 0u);

    // A zero divisor records kComplexDivisionByZero and yields 0 + 0i rather than an infinity or
    // nan.
    const ComplexParts zero = complexDivide({1, 1}, {0, 0}, faults);
    EXPECT_EQ(faults, kComplexDivisionByZero);
    EXPECT_EQ(zero.re, 0.0);
    EXPECT_EQ(zero.im, 0.0);
}

TEST(Complex, SquareRootScalesHugePartsWithoutChangingDigits) {
    // Each case pairs z with its expected root: -4 - 0i still gives +2i, so a negative zero
    // imaginary part does not pick the lower branch, and the cases near 1.7e308 sit where a part
    // plus the modulus would exceed the largest double.
    const struct {
        ComplexParts z;
        ComplexParts root;
    } cases[] = {
        {{-4, 0}, {0, 2}},
        {{-4, -0.0}, {0, 2}},
        {{0, 0}, {0, 0}},
        {{4e300, 0}, {2e150, 0}},
        {{-1.7e308, 0}, {0, std::sqrt(1.7e308)}},
        {{1.5e308, 1.5e308}, {std::sqrt(1.5e308) * 1.09868411346781, std::sqrt(1.5e308) * 0.45508986056222733}},
        {{-kInf, 0}, {0, kInf}},
    };
    auto close = [](double x, double expected) {
        // Exact equality is tried first so that infinite expected values pass, since inf minus inf
        // is nan; otherwise a relative error of at most 4e-16, a few units in the last place, is
        // allowed.
        return x == expected || std::fabs(x - expected) <= std::fabs(expected) * 4e-16;
    };
    for (const auto& c : cases) {
        const ComplexParts r = complexSqrt(c.z);
        EXPECT_TRUE(close(r.re, c.root.re)) << c.z.re << " " << c.z.im << ": " << r.re;
        EXPECT_TRUE(close(r.im, c.root.im)) << c.z.re << " " << c.z.im << ": " << r.im;
    }
    // Scaling by 4 is exact, so below the threshold and above it the digits agree.
    const ComplexParts small = complexSqrt({3e290, 5e290});
    // 0x1p56 is 2^56, which takes 3e290 to about 2.2e307, and its square root 2^28 is the exact
    // factor the roots must differ by.
    const ComplexParts big = complexSqrt({3e290 * 0x1p56, 5e290 * 0x1p56});
    EXPECT_EQ(big.re, small.re * 0x1p28);
    EXPECT_EQ(big.im, small.im * 0x1p28);
}

TEST(Complex, FaultsAtTheSingularPoints) {
    const struct {
        const char* what;
        ComplexParts (*function)(ComplexParts, NumericFaults&);
        ComplexParts z;
        NumericFaults faults;
        ComplexParts result;
    } cases[] = {
        {"log 0", complexLog, {0, 0}, kComplexLogOfZero, {-kInf, 0}},
        {"log -0", complexLog, {-0.0, 0}, kComplexLogOfZero, {-kInf, 0}},
        {"log10 0", complexLog10, {0, 0}, kComplexLogOfZero, {-kInf, 0}},
        {"atan i", complexAtan, {0, 1}, kComplexDivisionByZero | kComplexLogOfZero, {-0.0, kInf}},
        {"atan -i", complexAtan, {0, -1}, kComplexLogOfZero, {-0.0, -kInf}},
        {"atan 2i", complexAtan, {0, 2}, 0, {M_PI / 2, std::atanh(0.5)}},
        {"log -1", complexLog, {-1, 0}, 0, {0, M_PI}},
    };
    for (const auto& c : cases) {
        // The flags are reset for each case so its expected flags stand alone; at i atan sets both
        // flags, but at -i only the log flag.
        NumericFaults faults = 0;
        const ComplexParts r = c.function(c.z, faults);
        EXPECT_EQ(faults, c.faults) << c.what;
        EXPECT_DOUBLE_EQ(r.re, c.result.re) << c.what;
        EXPECT_DOUBLE_EQ(r.im, c.result.im) << c.what;
    }
}

}  // namespace
}  // namespace tarnwick
