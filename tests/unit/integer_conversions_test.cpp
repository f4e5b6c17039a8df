// The double-to-integer conversions: each rounding rule on ties, signs, NaN, infinities and the ends of its range.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "runtime/integer_conversions.h"

namespace tarnwick {
namespace {

constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Case {
    double x;
    int64_t floor, truncate, nearest, negatable, nearest32;
};

TEST(IntegerConversions, EachRuleRoundsAndSaturatesItsOwnWay) {
    const Case cases[] = {
        //  x            floor     trunc     nearest   negatable  nearest32
        {2.9, 2, 2, 3, 3, 3},
        {-2.9, -3, -2, -3, -3, -3},
        {-0.5, -1, 0, 0, 0, 0},
        {2.5, 2, 2, 2, 2, 2},  // ties go to the even neighbour
        {3.5, 3, 3, 4, 4, 4},
        {-3.5, -4, -3, -4, -4, -4},
        {-0.0, 0, 0, 0, 0, 0},
        {kNaN, 0, 0, 0, 0, 0},
        {kInf, kMax64, kMax64, kMax64, kMax64, kMax32},
        {-kInf, kMin64, kMin64, kMin64, -kMax64, kMin32},
        {0x1p63, kMax64, kMax64, kMax64, kMax64, kMax32},
        // -2^63 fits 64 bits but has no negation: only the negatable rule stops one short.
        {-0x1p63, kMin64, kMin64, kMin64, -kMax64, kMin32},
        {-1e300, kMin64, kMin64, kMin64, -kMax64, kMin32},
        {0x1p62, int64_t{1} << 62, int64_t{1} << 62, int64_t{1} << 62, int64_t{1} << 62, kMax32},
        {2147483647.5, 2147483647, 2147483647, 2147483648, 2147483648, kMax32},
        {-2147483648.5, -2147483649, -2147483648, -2147483648, -2147483648, kMin32},
        {-2147483648.0, -2147483648, -2147483648, -2147483648, -2147483648, kMin32},
        {2147483646.0, 2147483646, 2147483646, 2147483646, 2147483646, 2147483646},
        // The ends of the range where the floor truncates and steps down, and the steps below zero.
        {-1e-300, -1, 0, 0, 0, 0},
        {-2251799813685248.5, -2251799813685249, -2251799813685248, -2251799813685248, -2251799813685248, kMin32},
        {0x1p62 - 512, (int64_t{1} << 62) - 512, (int64_t{1} << 62) - 512, (int64_t{1} << 62) - 512,
         (int64_t{1} << 62) - 512, kMax32},
        {-0x1p62 + 512, -(int64_t{1} << 62) + 512, -(int64_t{1} << 62) + 512, -(int64_t{1} << 62) + 512,
         -(int64_t{1} << 62) + 512, kMin32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(floorToInt64(c.x), c.floor);
        EXPECT_EQ(truncateToInt64(c.x), c.truncate);
        EXPECT_EQ(nearestInt64(c.x), c.nearest);
        EXPECT_EQ(nearestNegatableInt64(c.x), c.negatable);
        EXPECT_EQ(nearestInt32(c.x), c.nearest32);
    }
}

}  // namespace
}  // namespace tarnwick
