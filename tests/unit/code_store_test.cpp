// The store of compiled code: every code keeps its own parts however many are packed beside it, a lone number
// or variable shares one code, and a cleared store starts afresh.
#include "vm/code_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace tarnwick {
namespace {

// An expression of `length` instructions over `length` numbers, one text constant and one call site, every
// part marked with `seed` so that a mix-up between codes shows.
struct Parts {
    std::vector<Instruction> code;
    std::vector<double> numbers;
    std::vector<Value> constants;
    std::vector<CallSite> sites;
};

Parts makeParts(int seed, int length) {
    Parts parts;
    for (int i = 0; i < length; ++i) {
        parts.code.push_back({Op::PushNumber, RightOperand::Stack, seed + i});
        parts.numbers.push_back(seed * 1000.0 + i);
    }
    parts.constants.push_back(Value::fromText("text of code " + std::to_string(seed) + " long enough for the heap"));
    CallSite site;
    site.name = "f" + std::to_string(seed);
    site.argCount = seed % 3;
    parts.sites.push_back(std::move(site));
    return parts;
}

const ExprCode& keepParts(CodeStore& store, Parts& parts, uint32_t maxDepth) {
    return store.keep(parts.code, parts.numbers, parts.constants, parts.sites, maxDepth);
}

TEST(CodeStore, EveryCodeKeepsItsOwnParts) {
    CodeStore store;
    std::vector<const ExprCode*> codes;
    // The first code is larger than a first block; the rest fill many blocks of every kind.
    for (int seed = 0; seed < 3000; ++seed) {
        Parts parts = makeParts(seed, seed == 0 ? 700 : 2 + seed % 9);
        codes.push_back(&keepParts(store, parts, static_cast<uint32_t>(seed % 40 + 1)));
    }
    for (int seed = 0; seed < 3000; ++seed) {
        const ExprCode& code = *codes[static_cast<std::size_t>(seed)];
        const int length = seed == 0 ? 700 : 2 + seed % 9;
        ASSERT_EQ(code.code.size(), static_cast<std::size_t>(length)) << seed;
        for (int i = 0; i < length; ++i) {
            ASSERT_EQ(code.code[static_cast<std::size_t>(i)].a, seed + i) << seed;
            ASSERT_EQ(code.numbers[i], seed * 1000.0 + i) << seed;
        }
        EXPECT_EQ(code.constants[0].text, "text of code " + std::to_string(seed) + " long enough for the heap");
        ASSERT_EQ(code.sites.size(), 1u);
        EXPECT_EQ(code.sites.front().name, "f" + std::to_string(seed));
        EXPECT_EQ(code.maxDepth, static_cast<uint32_t>(seed % 40 + 1));
        // Code deeper than the run on doubles takes goes to the Value machine from the start.
        EXPECT_EQ(code.generalOnly, code.maxDepth > kPlainDepth) << seed;
    }
}

// The code of a lone number or variable, as the compiler hands it over (a folded number need not be first).
const ExprCode& keepOne(CodeStore& store, Op op, std::vector<double> numbers, int32_t a) {
    const Instruction only{op, RightOperand::Stack, a};
    return store.keep(std::span(&only, 1), numbers, {}, {}, 1);
}

TEST(CodeStore, ALoneNumberOrVariableSharesOneCode) {
    CodeStore store;
    const ExprCode& seven = keepOne(store, Op::PushNumber, {7.0}, 0);
    EXPECT_EQ(&keepOne(store, Op::PushNumber, {2.0, 5.0, 7.0}, 2), &seven);
    ASSERT_EQ(seven.code.size(), 1u);
    EXPECT_EQ(seven.numbers[seven.code[0].a], 7.0);

    // Numbers that compare equal but print differently keep codes of their own.
    const ExprCode& zero = keepOne(store, Op::PushNumber, {0.0}, 0);
    const ExprCode& minusZero = keepOne(store, Op::PushNumber, {-0.0}, 0);
    EXPECT_NE(&zero, &minusZero);
    EXPECT_TRUE(std::signbit(minusZero.numbers[0]));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(&keepOne(store, Op::PushNumber, {nan}, 0), &keepOne(store, Op::PushNumber, {nan}, 0));

    const ExprCode& x = keepOne(store, Op::LoadVar, {}, 12);
    EXPECT_EQ(&keepOne(store, Op::LoadVar, {}, 12), &x);
    EXPECT_NE(&keepOne(store, Op::LoadVar, {}, 3), &x);
    EXPECT_EQ(x.code[0].op, Op::LoadVar);
    EXPECT_EQ(x.code[0].a, 12);

    // Any other lone instruction, or one with a constant, has code of its own.
    Value text = Value::fromText("t");
    const Instruction push{Op::PushValue, RightOperand::Stack, 0};
    EXPECT_NE(&store.keep(std::span(&push, 1), {}, std::span(&text, 1), {}, 1),
              &store.keep(std::span(&push, 1), {}, std::span(&text, 1), {}, 1));
}

TEST(CodeStore, AClearedStoreStartsAfresh) {
    CodeStore store;
    keepOne(store, Op::LoadVar, {}, 40);
    Parts parts = makeParts(5, 4);
    keepParts(store, parts, 2);
    store.clear();
    // A shared code made before the clear is not handed out again (the sanitizers would see its freed memory).
    const ExprCode& x = keepOne(store, Op::LoadVar, {}, 40);
    EXPECT_EQ(x.code[0].a, 40);
    Parts again = makeParts(6, 3);
    const ExprCode& code = keepParts(store, again, 2);
    EXPECT_EQ(code.numbers[2], 6002.0);
    EXPECT_EQ(code.sites.front().name, "f6");
}

}  // namespace
}  // namespace tarnwick
