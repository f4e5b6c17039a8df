// The array registry and array operations: shapes and their limits, name look-up and handles, REDIM with and
// without PRESERVE, element insertion and removal, and SORT against a literal bubble sort.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "runtime/arrays.h"

namespace tarnwick {
namespace {

// The extreme 64-bit values probe bounds whose distance or element count cannot be computed
// without overflowing.
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

// The two-dimensional bounds are left at zero for a one-dimensional shape; the fields run dims,
// lower1, upper1, lower2, upper2.
ArrayShape oneDim(int64_t lower, int64_t upper) { return ArrayShape{1, lower, upper, 0, 0}; }
ArrayShape twoDim(int64_t l1, int64_t u1, int64_t l2, int64_t u2) { return ArrayShape{2, l1, u1, l2, u2}; }

// Each dimension holds upper - lower + 1 elements. For example, oneDim(-2, 2) holds 5 and
// twoDim(0, 2, 1, 3) holds 3 * 3 = 9. An upper bound of lower - 1 gives an empty array, while
// anything lower is refused.
TEST(Arrays, DimChecksBoundsAndCountsElements) {
    struct Case {
        const char* name;
        ArrayShape shape;
        ArrayStatus status;
        int64_t elements;
    };
    // The string array "s$" with 100000001 elements is refused with OutOfMemory, just like the
    // numeric one with 10^18.
    const Case cases[] = {
        {"a", oneDim(0, 5), ArrayStatus::Ok, 6},
        {"a", oneDim(1, 5), ArrayStatus::Ok, 5},
        {"a", oneDim(5, 4), ArrayStatus::Ok, 0},
        {"a", oneDim(-2, 2), ArrayStatus::Ok, 5},
        {"a", oneDim(5, 3), ArrayStatus::InvalidBounds, 0},
        {"t", twoDim(0, 2, 1, 3), ArrayStatus::Ok, 9},
        {"t", twoDim(1, 0, 0, 3), ArrayStatus::Invalid2DBounds, 0},
        {"t", twoDim(0, 3, 1, 0), ArrayStatus::Invalid2DBounds, 0},
        // Sizes no machine should be asked for, and bounds whose distance overflows 64 bits.
        {"a", oneDim(0, 1000000000000000000), ArrayStatus::OutOfMemory, 0},
        {"s$", oneDim(0, 100000000), ArrayStatus::OutOfMemory, 0},
        {"a", oneDim(-kMax, kMax), ArrayStatus::OutOfMemory, 0},
        {"t", twoDim(0, 100000, 0, 100000), ArrayStatus::OutOfMemory, 0},
        {"t", twoDim(kMin, kMax, kMin, kMax), ArrayStatus::OutOfMemory, 0},
        // An empty array must be able to keep lower1 - 1 as its upper bound.
        {"a", oneDim(kMin, kMin), ArrayStatus::InvalidBounds, 0},
        {"a", oneDim(kMax, kMax), ArrayStatus::Ok, 1},
    };
    for (const Case& c : cases) {
        ArrayRegistry registry;
        // Several rows share a name, so the upper bound is printed too, to tell a failing row
        // apart.
        EXPECT_EQ(dimArray(registry, c.name, c.shape), c.status) << c.name << " " << c.shape.upper1;
        ArrayObject* array = findArray(registry, c.name);
        // A refused DIM must leave nothing registered under the name.
        if (c.status != ArrayStatus::Ok) {
            EXPECT_EQ(array, nullptr);
            continue;
        }
        ASSERT_NE(array, nullptr);
        EXPECT_EQ(elementCount(*array), c.elements);
        // Storage goes to strings for a name ending in $ and to numbers otherwise, and its size
        // must equal the element count.
        EXPECT_EQ(array->isString ? array->strings.size() : array->numbers.size(), static_cast<size_t>(c.elements));
    }
}

// The stored name keeps the case of the first DIM without its blanks. "score" finds nothing, so
// look-up is by the whole name and not by prefix.
TEST(Arrays, NamesAreTrimmedCaseInsensitiveAndTypedByDollar) {
    ArrayRegistry registry;
    ASSERT_EQ(dimArray(registry, " Scores ", oneDim(0, 2)), ArrayStatus::Ok);
    ASSERT_EQ(dimArray(registry, "scores$", oneDim(0, 1)), ArrayStatus::Ok);
    ArrayObject* numbers = findArray(registry, "SCORES");
    ArrayObject* texts = findArray(registry, "Scores$");
    ASSERT_NE(numbers, nullptr);
    ASSERT_NE(texts, nullptr);
    EXPECT_NE(numbers, texts);
    EXPECT_EQ(numbers->name, "Scores");
    EXPECT_FALSE(numbers->isString);
    EXPECT_TRUE(texts->isString);
    EXPECT_EQ(findArray(registry, "score"), nullptr);
}

// A handle can be taken before its array exists. arrayAt gives null until a DIM of that name, in
// any case, binds it.
TEST(Arrays, ArraysStayPutAndHandlesFollowTheirNames) {
    ArrayRegistry registry;
    const int32_t handle = arrayHandle(registry, "a");
    EXPECT_EQ(arrayAt(registry, handle), nullptr);
    ASSERT_EQ(dimArray(registry, "A", oneDim(0, 3)), ArrayStatus::Ok);
    ArrayObject* first = arrayAt(registry, handle);
    ASSERT_NE(first, nullptr);
    first->numbers[2] = 7;

    // Creating many more arrays moves no existing one.
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(dimArray(registry, "x" + std::to_string(i), oneDim(0, 0)), ArrayStatus::Ok);
    EXPECT_EQ(findArray(registry, "a"), first);
    EXPECT_EQ(first->numbers[2], 7);

    // A re-DIM rebuilds in place with fresh elements.
    ASSERT_EQ(dimArray(registry, "a", oneDim(1, 2)), ArrayStatus::Ok);
    // A re-DIM keeps the same object, so pointers and handles taken earlier stay valid, but its
    // bounds and elements are reset.
    EXPECT_EQ(arrayAt(registry, handle), first);
    EXPECT_EQ(first->lower1, 1);
    EXPECT_EQ(first->numbers, (std::vector<double>{0, 0}));

    // ERASE unbinds the handle; a new DIM of the name binds it again; CLEAR unbinds everything.
    EXPECT_TRUE(eraseArray(registry, "A"));
    // The name is already gone, so the second ERASE reports false.
    EXPECT_FALSE(eraseArray(registry, "a"));
    EXPECT_EQ(arrayAt(registry, handle), nullptr);
    ASSERT_EQ(dimArray(registry, "a", oneDim(0, 0)), ArrayStatus::Ok);
    EXPECT_NE(arrayAt(registry, handle), nullptr);
    // The new DIM of "a" is appended after x0 to x999.
    EXPECT_EQ(registry.entries.back()->name, "a");
    clearArrays(registry);
    EXPECT_EQ(arrayAt(registry, handle), nullptr);
    EXPECT_EQ(findArray(registry, "x5"), nullptr);
    EXPECT_TRUE(registry.entries.empty());
    // Handles never issued, whether huge or negative, give null.
    EXPECT_EQ(arrayAt(registry, 1 << 30), nullptr);
    EXPECT_EQ(arrayAt(registry, -1), nullptr);
}

// Removing from the middle must not reorder the entries that remain.
TEST(Arrays, EraseKeepsTheOrderOfTheOthers) {
    ArrayRegistry registry;
    for (const char* name : {"a", "b", "c"}) ASSERT_EQ(dimArray(registry, name, oneDim(0, 0)), ArrayStatus::Ok);
    EXPECT_TRUE(eraseArray(registry, "b"));
    ASSERT_EQ(registry.entries.size(), 2u);
    EXPECT_EQ(registry.entries[0]->name, "a");
    EXPECT_EQ(registry.entries[1]->name, "c");
}

// Rows run 1..3 and columns -1..1, so the offset is (i - 1) * 3 + (j + 1). For (2, 0) that is 3 +
// 1 = 4, and for (3, 1) it is 6 + 2 = 8. The failing pairs leave one range or the other, including
// extremes that must not wrap into range.
TEST(Arrays, ElementOffsetsAreRowMajorWithinBounds) {
    ArrayRegistry registry;
    ASSERT_EQ(dimArray(registry, "t", twoDim(1, 3, -1, 1)), ArrayStatus::Ok);
    const ArrayObject& t = *findArray(registry, "t");
    size_t offset = 99;
    ASSERT_TRUE(elementOffset(t, 1, -1, offset));
    EXPECT_EQ(offset, 0u);
    ASSERT_TRUE(elementOffset(t, 2, 0, offset));
    EXPECT_EQ(offset, 4u);
    ASSERT_TRUE(elementOffset(t, 3, 1, offset));
    EXPECT_EQ(offset, 8u);
    for (auto [i, j] : {std::pair<int64_t, int64_t>{0, 0}, {4, 0}, {2, -2}, {2, 2}, {kMin, kMin}, {kMax, kMax}}) {
        EXPECT_FALSE(elementOffset(t, i, j, offset)) << i << "," << j;
    }
}

// The arguments after the name are PRESERVE, the dimension count and the two upper bounds. Here
// lower1 stays 2, so 2..6 gives five zeroed elements.
TEST(Arrays, RedimWithoutPreserveKeepsLowerBoundsAndClears) {
    ArrayRegistry registry;
    ASSERT_EQ(dimArray(registry, "a", oneDim(2, 4)), ArrayStatus::Ok);
    findArray(registry, "a")->numbers[0] = 5;
    ASSERT_EQ(redimArray(registry, "a", false, 1, 6, 0), ArrayStatus::Ok);
    const ArrayObject& a = *findArray(registry, "a");
    EXPECT_EQ(a.lower1, 2);
    EXPECT_EQ(a.upper1, 6);
    EXPECT_EQ(a.numbers, std::vector<double>(5, 0.0));
    // An upper bound below lower1 - 1 fails the DIM bound check.
    EXPECT_EQ(redimArray(registry, "a", false, 1, 0, 0), ArrayStatus::InvalidBounds);
    // A missing array is created with lower bound 0, PRESERVE or not.
    ASSERT_EQ(redimArray(registry, "n$", true, 2, 1, 2), ArrayStatus::Ok);
    const ArrayObject& n = *findArray(registry, "n$");
    EXPECT_EQ(n.dims, 2);
    // A new two-dimensional array from 0..1 by 0..2 holds 2 * 3 = 6 strings.
    EXPECT_EQ(n.strings.size(), 6u);
}

// A negative upper bound gives NegativeSize whether or not the array exists, and for either
// dimension.
TEST(Arrays, RedimRefusals) {
    ArrayRegistry registry;
    ASSERT_EQ(dimArray(registry, "a", oneDim(3, 5)), ArrayStatus::Ok);
    EXPECT_EQ(redimArray(registry, "x", false, 1, -1, 0), ArrayStatus::NegativeSize);
    EXPECT_EQ(redimArray(registry, "a", true, 2, 1, -1), ArrayStatus::NegativeSize);
    // PRESERVE cannot turn the one-dimensional "a" into two dimensions.
    EXPECT_EQ(redimArray(registry, "a", true, 2, 5, 5), ArrayStatus::CannotChangeDims);
    // With lower1 3, an upper bound of 1 is below lower1 - 1 = 2.
    EXPECT_EQ(redimArray(registry, "a", true, 1, 1, 0), ArrayStatus::InvalidPreserveBounds);
    EXPECT_EQ(redimArray(registry, "a", true, 1, kMax, 0), ArrayStatus::OutOfMemory);
    // A refused REDIM creates nothing and leaves the existing bounds as they were.
    EXPECT_EQ(findArray(registry, "x"), nullptr);
    EXPECT_EQ(findArray(registry, "a")->upper1, 5);
    // PRESERVE may shrink a one-dimensional array to nothing.
    EXPECT_EQ(redimArray(registry, "a", true, 1, 2, 0), ArrayStatus::Ok);
    EXPECT_EQ(elementCount(*findArray(registry, "a")), 0);
}

// Each string encodes its row and column. Going from 3 by 3 to 5 by 2 changes the row stride from
// 3 to 2, so the kept 2x block has to be moved to new offsets. Column 2 ("02", "12", "22") is
// dropped, and rows 3 and 4 come out empty.
TEST(Arrays, RedimPreserveKeepsTheCommonBlockAtItsSubscripts) {
    ArrayRegistry registry;
    ASSERT_EQ(dimArray(registry, "b$", twoDim(0, 2, 0, 2)), ArrayStatus::Ok);
    ArrayObject& b = *findArray(registry, "b$");
    for (int i = 0; i < 9; ++i) b.strings[static_cast<size_t>(i)] = std::to_string(i / 3) + std::to_string(i % 3);
    ASSERT_EQ(redimArray(registry, "b$", true, 2, 4, 1), ArrayStatus::Ok);
    EXPECT_EQ(b.upper1, 4);
    EXPECT_EQ(b.upper2, 1);
    EXPECT_EQ(b.strings, (std::vector<std::string>{"00", "01", "10", "11", "20", "21", "", "", "", ""}));

    ASSERT_EQ(dimArray(registry, "v", oneDim(1, 3)), ArrayStatus::Ok);
    ArrayObject& v = *findArray(registry, "v");
    v.numbers = {1, 2, 3};
    // A one-dimensional PRESERVE keeps lower1 1 and pads with zeros. Shrinking to an upper bound
    // of 1 keeps only the first element.
    ASSERT_EQ(redimArray(registry, "v", true, 1, 5, 0), ArrayStatus::Ok);
    EXPECT_EQ(v.lower1, 1);
    EXPECT_EQ(v.numbers, (std::vector<double>{1, 2, 3, 0, 0}));
    ASSERT_EQ(redimArray(registry, "v", true, 1, 1, 0), ArrayStatus::Ok);
    EXPECT_EQ(v.numbers, (std::vector<double>{1}));
}

// The empty array 1..0 reports EmptyArray rather than OutOfRange. Insert positions are clamped
// into lower1..upper1 + 1, so kMin lands at the front and kMax at the end. Position 3 then goes
// between "b" and "d".
TEST(Arrays, InsertClampsAndRemoveReports) {
    ArrayRegistry registry;
    ASSERT_EQ(dimArray(registry, "s$", oneDim(1, 0)), ArrayStatus::Ok);
    ArrayObject& s = *findArray(registry, "s$");
    EXPECT_EQ(removeElement(s, 1), RemoveResult::EmptyArray);
    ASSERT_EQ(insertElement(s, 1, "b", 0), ArrayStatus::Ok);
    ASSERT_EQ(insertElement(s, kMin, "a", 0), ArrayStatus::Ok);  // clamped to the front
    ASSERT_EQ(insertElement(s, kMax, "d", 0), ArrayStatus::Ok);  // clamped to the end
    ASSERT_EQ(insertElement(s, 3, "c", 0), ArrayStatus::Ok);
    EXPECT_EQ(s.strings, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(s.upper1, 4);
    // Subscripts 0 and 5 lie outside 1..4.
    EXPECT_EQ(removeElement(s, 0), RemoveResult::OutOfRange);
    EXPECT_EQ(removeElement(s, 5), RemoveResult::OutOfRange);
    EXPECT_EQ(removeElement(s, 2), RemoveResult::Removed);
    EXPECT_EQ(s.strings, (std::vector<std::string>{"a", "c", "d"}));
    // Removing the last element three times brings upper1 back to lower1 - 1.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(removeElement(s, s.upper1), RemoveResult::Removed);
    EXPECT_EQ(s.lower1, 1);
    EXPECT_EQ(s.upper1, 0);

    // An array whose upper bound cannot grow any further refuses politely.
    ASSERT_EQ(dimArray(registry, "top", oneDim(kMax, kMax)), ArrayStatus::Ok);
    // Growing the upper bound past kMax would overflow, so the insertion is refused.
    EXPECT_EQ(insertElement(*findArray(registry, "top"), kMax, "", 1), ArrayStatus::OutOfMemory);
}

// SORT as the language defines it: full passes, no early exit, swapping only strictly out-of-order rows.
void bubbleSortRows(std::vector<double>& storage, size_t columns, size_t lo, size_t hi, bool descending, size_t key) {
    // The bounds lo and hi are zero-based, inclusive row indices, and pass k compares the pairs in
    // lo..hi - k. A comparison with NaN is false, so a pair holding NaN never swaps. Equal keys,
    // including -0.0 against 0.0, never swap either, which keeps their order.
    for (size_t k = 0; k + lo < hi; ++k) {
        for (size_t r = lo; r + k < hi; ++r) {
            const double a = storage[r * columns + key];
            const double b = storage[(r + 1) * columns + key];
            if (descending ? a < b : a > b) {
                for (size_t c = 0; c < columns; ++c) std::swap(storage[r * columns + c], storage[(r + 1) * columns + c]);
            }
        }
    }
}

// The == test treats -0.0 and 0.0 as equal and NaN as unequal to itself. Signbit and isnan are
// therefore checked so that each value must match in place.
bool sameBits(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::isnan(a[i]) != std::isnan(b[i])) return false;
        if (!std::isnan(a[i]) && (a[i] != b[i] || std::signbit(a[i]) != std::signbit(b[i]))) return false;
    }
    return true;
}

// The fixed seed repeats the same 400 trials on every run. The pool's NaNs, signed zeros and
// repeated 1 produce the ties and unordered pairs that the reference sort handles.
TEST(Arrays, SortMatchesTheBubbleSortEvenWithNaNsAndTies) {
    std::mt19937 random(12345);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double pool[] = {nan, -0.0, 0.0, 1, 1, 2, -3, 7.5, nan, 4};
    for (int trial = 0; trial < 400; ++trial) {
        const size_t columns = 1 + random() % 3;
        const size_t rows = 1 + random() % 12;
        ArrayRegistry registry;
        const ArrayShape shape = columns == 1 ? oneDim(1, static_cast<int64_t>(rows))
                                              : twoDim(1, static_cast<int64_t>(rows), 0, static_cast<int64_t>(columns) - 1);
        ASSERT_EQ(dimArray(registry, "t", shape), ArrayStatus::Ok);
        ArrayObject& t = *findArray(registry, "t");
        // The second column numbers the rows, so a wrong order of tied keys shows.
        for (size_t i = 0; i < t.numbers.size(); ++i) {
            // With a single column there is no column 1, so every value comes from the pool.
            t.numbers[i] = (i % columns == 1) ? static_cast<double>(i) : pool[random() % std::size(pool)];
        }
        const size_t lo = random() % rows;
        // The range gives 0 <= lo <= hi < rows. When hi equals lo the range is a single row, which
        // must stay unchanged.
        const size_t hi = lo + random() % (rows - lo);
        const bool descending = random() % 2 == 1;
        const size_t key = columns == 1 ? 0 : (random() % 2 == 0 ? 0 : columns - 1);
        std::vector<double> expected = t.numbers;
        bubbleSortRows(expected, columns, lo, hi, descending, key);
        // sortRows takes subscripts, so the rows, whose lower bound is 1, get +1. The key column
        // starts at 0, so its index passes unchanged.
        sortRows(t, static_cast<int64_t>(lo + 1), static_cast<int64_t>(hi + 1), descending, static_cast<int64_t>(key));
        ASSERT_TRUE(sameBits(t.numbers, expected)) << "trial " << trial;
    }
}

// Unsigned byte values give "" < "B" (0x42) < "a" (0x61) < "ab" < "b" < 0xC3. There is no case
// folding, and a high byte sorts last.
TEST(Arrays, SortOrdersTextsByBytes) {
    ArrayRegistry registry;
    ASSERT_EQ(dimArray(registry, "s$", oneDim(0, 5)), ArrayStatus::Ok);
    ArrayObject& s = *findArray(registry, "s$");
    s.strings = {"b", "B", "a", "\xC3\xA9", "ab", ""};
    sortRows(s, 0, 5, false, 0);
    EXPECT_EQ(s.strings, (std::vector<std::string>{"", "B", "a", "ab", "b", "\xC3\xA9"}));
    // Only subscripts 1..3 are sorted descending. Elements 0, 4 and 5 stay where they are.
    sortRows(s, 1, 3, true, 0);
    EXPECT_EQ(s.strings, (std::vector<std::string>{"", "ab", "a", "B", "b", "\xC3\xA9"}));
}

// The columns run 1..2, so key 2 is the second column, "3", "1", "2". Each row moves with its key.
TEST(Arrays, SortOfTextTableMovesWholeRows) {
    ArrayRegistry registry;
    ASSERT_EQ(dimArray(registry, "t$", twoDim(0, 2, 1, 2)), ArrayStatus::Ok);
    ArrayObject& t = *findArray(registry, "t$");
    t.strings = {"x", "3", "y", "1", "z", "2"};
    sortRows(t, 0, 2, false, 2);
    EXPECT_EQ(t.strings, (std::vector<std::string>{"y", "1", "z", "2", "x", "3"}));
}

// The swap exchanges dimensions, bounds and elements, but each object keeps its own name.
TEST(Arrays, ReverseAndWholeArraySwap) {
    ArrayRegistry registry;
    ASSERT_EQ(dimArray(registry, "a", oneDim(1, 3)), ArrayStatus::Ok);
    ASSERT_EQ(dimArray(registry, "b", twoDim(0, 1, 0, 1)), ArrayStatus::Ok);
    ArrayObject& a = *findArray(registry, "a");
    ArrayObject& b = *findArray(registry, "b");
    a.numbers = {1, 2, 3};
    reverseElements(a);
    EXPECT_EQ(a.numbers, (std::vector<double>{3, 2, 1}));
    b.numbers = {9, 8, 7, 6};
    swapArrayContents(a, b);
    EXPECT_EQ(a.name, "a");
    EXPECT_EQ(a.dims, 2);
    EXPECT_EQ(a.upper2, 1);
    EXPECT_EQ(a.numbers, (std::vector<double>{9, 8, 7, 6}));
    EXPECT_EQ(b.dims, 1);
    EXPECT_EQ(b.lower1, 1);
    EXPECT_EQ(b.upper1, 3);
    EXPECT_EQ(b.numbers, (std::vector<double>{3, 2, 1}));
}

}  // namespace
}  // namespace tarnwick
