// Tests for the variable store: names as written, typed reads, the 16-digit rounding of stored numbers,
// string-type markers, record variables, save and restore, CLEAR; and the reserved-word test.
#include "runtime/variable_store.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "console/recording_console.h"
#include "exec/interpreter.h"
#include "runtime/reserved_names.h"
#include "runtime/value_text.h"

namespace tarnwick {
namespace {

// Every test gets a fresh Interpreter, and its variable store is what the helpers act on. The
// constructor points the report's console at a RecordingConsole, so a test can check that a read
// printed nothing.
struct StoreFixture : ::testing::Test {
    RecordingConsole console;
    Interpreter interp;
    StoreFixture() { interp.report.console = &console; }

    // Each helper looks the name up again through variableId, so "a" and "  a " reach the same
    // slot, as the first test expects.
    int id(const char* name) { return variableId(interp.variables, name); }
    Value read(const char* name) { return readVariable(interp.variables, interp.report, id(name)); }
    std::string text(const char* name) { return variableText(interp.variables, id(name)); }
};

TEST_F(StoreFixture, NamesAreCaseSensitiveAndTrimmed) {
    // Leading and trailing spaces are dropped from a name, but case is kept: "a" and "A" are
    // separate slots, and so are the dotted field names "p.x" and "P.x".
    EXPECT_EQ(id("a"), id("  a "));
    EXPECT_NE(id("a"), id("A"));
    EXPECT_NE(id("p.x"), id("P.x"));
    // variableName returns the trimmed name with its case as written.
    EXPECT_EQ(variableName(interp.variables, id(" Total$ ")), "Total$");
    storeNumber(interp.variables, id("a"), 5);
    EXPECT_EQ(read("a").number, 5);
    // Storing into "a" leaves "A" untouched, so "A" still reads as the zero of a never-assigned
    // name.
    EXPECT_EQ(read("A").number, 0);
}

TEST_F(StoreFixture, NeverAssignedReadsAsZeroOrEmpty) {
    const Value n = read("n");
    // An unassigned plain name reads as a bare number, with no boolean, complex or rational flag
    // set. A name ending in $ reads as an empty string instead.
    EXPECT_TRUE(n.isNumber && !n.isBoolean && !n.isComplex && !n.isRational);
    EXPECT_EQ(n.number, 0);
    EXPECT_EQ(text("n"), "");
    EXPECT_TRUE(variableIsEmpty(interp.variables, id("n")));
    const Value s = read("s$");
    EXPECT_TRUE(s.isString());
    EXPECT_EQ(s.text, "");
}

TEST_F(StoreFixture, NumbersKeepSixteenDigits) {
    // Each case stores a double, checks the 16-significant-digit text kept for it, then checks the
    // number parsed back from that text. For example, 0.1+0.2 is 0.30000000000000004, which is
    // kept as "0.3" and reads back as 0.3. The double max rounds up to 1.797693134862316e+308,
    // which lies above max, so it reads back as infinity.
    const struct {
        double x;
        const char* stored;
        double readBack;
    } cases[] = {
        {0.1 + 0.2, "0.3", 0.3},
        {1234567890123456789.0, "1.234567890123457e+18", 1234567890123457024.0},
        {1.0 / 3, "0.3333333333333333", 0.3333333333333333},
        {-0.0, "-0", -0.0},
        {std::numeric_limits<double>::infinity(), "inf", std::numeric_limits<double>::infinity()},
        {std::numeric_limits<double>::max(), "1.797693134862316e+308", std::numeric_limits<double>::infinity()},
    };
    for (const auto& c : cases) {
        storeValue(interp.variables, interp.report, id("x"), Value::fromNumber(c.x));
        EXPECT_EQ(text("x"), c.stored);
        const Value v = read("x");
        EXPECT_EQ(v.number, c.readBack) << c.stored;
        // EXPECT_EQ counts -0 and 0 as equal, so the sign bit is compared separately to catch -0
        // coming back as +0.
        EXPECT_EQ(std::signbit(v.number), std::signbit(c.readBack)) << c.stored;
        // Any stored number, including -0 and infinity, leaves the slot non-empty.
        EXPECT_FALSE(variableIsEmpty(interp.variables, id("x")));
    }
    // The text survives where the number cannot: a string-typed name shows it as stored.
    storeNumber(interp.variables, id("big$"), std::numeric_limits<double>::max());
    EXPECT_EQ(read("big$").text, "1.797693134862316e+308");
    storeNumber(interp.variables, id("tiny$"), 1.0000000000000004e-308);
    EXPECT_EQ(read("tiny$").text, "1e-308");
    storeNumber(interp.variables, id("tiny"), 1.0000000000000004e-308);
    // In the subnormal range the text "1e-308" parses to the double the test writes as
    // 9.999999999999999e-309.
    EXPECT_EQ(read("tiny").number, 9.999999999999999e-309);
    // A NaN, even one with its sign bit set, is kept as "nan" and still reads back as NaN.
    storeNumber(interp.variables, id("x"), -std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(text("x"), "nan");
    EXPECT_TRUE(std::isnan(read("x").number));
}

TEST_F(StoreFixture, OtherKindsAreStoredAsTextAndDecodedOnRead) {
    // Booleans, complex and rational values are kept as marker text: "true", "CPLX:re,im" and
    // "RAT:num/den".
    storeValue(interp.variables, interp.report, id("b"), Value::fromBoolean(true));
    EXPECT_EQ(text("b"), "true");
    EXPECT_TRUE(read("b").isBoolean);
    storeValue(interp.variables, interp.report, id("c"), Value::fromComplex(1.5, -2));
    EXPECT_EQ(text("c"), "CPLX:1.5,-2");
    EXPECT_EQ(read("c").imaginary, -2);
    storeValue(interp.variables, interp.report, id("r"), Value::fromRational(1, 3));
    EXPECT_EQ(text("r"), "RAT:1/3");
    EXPECT_EQ(read("r").denominator, 3);
    // Text stored directly is decoded on each read. "RAT:6/8" comes back with numerator 3, so the
    // fraction is reduced.
    storeText(interp.variables, id("r"), "RAT:6/8");
    EXPECT_EQ(read("r").numerator, 3);
    // "TRUE" decodes as a boolean whatever its case, while text that is neither a number nor a
    // marker, like "yes", reads as 0.
    storeText(interp.variables, id("t"), "TRUE");
    EXPECT_TRUE(read("t").isBoolean);
    storeText(interp.variables, id("t"), "yes");
    EXPECT_EQ(read("t").number, 0);
    // A $ name is not decoded, so marker-shaped text stays a string.
    storeValue(interp.variables, interp.report, id("w$"), Value::fromText("RAT:1/2"));
    EXPECT_TRUE(read("w$").isString());
    EXPECT_EQ(read("w$").text, "RAT:1/2");
    // A number stored under a string name reads as its text.
    storeNumber(interp.variables, id("n$"), 0.1 + 0.2);
    EXPECT_EQ(read("n$").text, "0.3");
    // None of these stores or reads may print through the console.
    EXPECT_EQ(console.output(), "");
}

TEST_F(StoreFixture, ComplexAndRationalValuesReadBackExactlyAsTheirTextDecodes) {
    // A stored complex or rational value keeps its parts beside the text; reading them must give what decoding
    // the text gives, also for the numbers whose 16-digit rounding is special, and after the text is changed.
    const double kMax = std::numeric_limits<double>::max();
    const double kInf = std::numeric_limits<double>::infinity();
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    // Each case has a part whose rounding is special. 0.1+0.2 and 1/3 lose digits, kMax rounds
    // past the largest double, -0 keeps its sign, and -1e-320 is subnormal. Infinity and NaN have
    // no finite digits at all.
    const struct {
        double re, im;
    } cases[] = {
        {0.1 + 0.2, 1.0 / 3.0}, {1e-307, -0.0}, {kMax, 2}, {-kInf, kNaN}, {123456789.12345678, -1e-320},
    };
    for (const auto& c : cases) {
        storeValue(interp.variables, interp.report, id("z"), Value::fromComplex(c.re, c.im));
        const Value decoded = textToValue(interp.report, text("z"));
        const Value got = read("z");
        ASSERT_TRUE(got.isComplex) << text("z");
        // Bit patterns are compared so that -0 and +0 differ. NaNs are matched with isnan instead,
        // because NaN never equals itself.
        EXPECT_TRUE(std::bit_cast<uint64_t>(got.number) == std::bit_cast<uint64_t>(decoded.number) ||
                    (std::isnan(got.number) && std::isnan(decoded.number)))
            << text("z");
        EXPECT_TRUE(std::bit_cast<uint64_t>(got.imaginary) == std::bit_cast<uint64_t>(decoded.imaginary) ||
                    (std::isnan(got.imaginary) && std::isnan(decoded.imaginary)))
            << text("z");
    }
    // Rationals the same way; parts beyond 2^53 read back through doubles, as their text does.
    const struct {
        int64_t num, den;
    } fractions[] = {{1, 3}, {-9007199254740993, 2}, {3, 9007199254740993}, {INT64_MAX, 1}, {-7, 1}};
    for (const auto& f : fractions) {
        storeValue(interp.variables, interp.report, id("q"), Value::fromRational(f.num, f.den));
        const Value decoded = textToValue(interp.report, text("q"));
        const Value got = read("q");
        ASSERT_TRUE(got.isRational) << text("q");
        EXPECT_EQ(got.numerator, decoded.numerator) << text("q");
        EXPECT_EQ(got.denominator, decoded.denominator) << text("q");
        EXPECT_EQ(got.number, decoded.number) << text("q");
    }
    // After the loop, q still holds the last case, -7/1.
    EXPECT_EQ(read("q").numerator, -7);
    storeValue(interp.variables, interp.report, id("z"), Value::fromComplex(1, 2));
    // Appending "5" turns "CPLX:1,2" into "CPLX:1,25", so the imaginary part reads as 25. Reads
    // follow the changed text, not the parts kept from the earlier store.
    appendText(interp.variables, id("z"), "5");
    EXPECT_EQ(read("z").imaginary, 25);
    storeValue(interp.variables, interp.report, id("z"), Value::fromComplex(1, 2));
    storeText(interp.variables, id("z"), "CPLX:3,4");
    EXPECT_EQ(read("z").imaginary, 4);
    storeValue(interp.variables, interp.report, id("z"), Value::fromComplex(1, 2));
    // Storing a plain number replaces the complex value entirely.
    storeNumber(interp.variables, id("z"), 7);
    EXPECT_FALSE(read("z").isComplex);
}

TEST_F(StoreFixture, StringMarkersAreCaseInsensitiveButValuesAreNot) {
    EXPECT_FALSE(isStringVariable(interp.variables, id("Name")));
    // markStringVariable marks a name regardless of its case, but the value slots themselves stay
    // case-sensitive.
    markStringVariable(interp.variables, "name");
    storeText(interp.variables, id("name"), "lower");
    storeNumber(interp.variables, id("NAME"), 42);
    for (const char* n : {"name", "NAME", "Name", " nAmE "}) {
        EXPECT_TRUE(isStringVariable(interp.variables, id(n))) << n;
        EXPECT_TRUE(isStringVariable(interp.variables, std::string_view(n))) << n;
        // Every case form of the marked name reads as a string, even "Name", which was never
        // assigned and reads as "".
        EXPECT_TRUE(read(n).isString()) << n;
    }
    EXPECT_EQ(read("name").text, "lower");
    // The 42 stored under "NAME" reads as the text "42" because the marker makes that name
    // string-typed.
    EXPECT_EQ(read("NAME").text, "42");
    EXPECT_EQ(read("Name").text, "");
    // A trailing $ makes a name string-typed without any marker, after trimming. The marker for
    // "name" does not extend to "names".
    EXPECT_TRUE(isStringVariable(interp.variables, std::string_view(" x$ ")));
    EXPECT_FALSE(isStringVariable(interp.variables, std::string_view("names")));
}

TEST_F(StoreFixture, RecordVariablesReadAsTheirOwnName) {
    // The base name of a record instance reads as its own name, with its case as written, even
    // over stored text: "9" stored under "P" reads as "P". A field such as "p.x" is an ordinary
    // slot.
    markRecordVariable(interp.variables, "p", "pt");
    storeText(interp.variables, id("p.x"), "3");
    storeText(interp.variables, id("P"), "9");
    EXPECT_EQ(read("p").text, "p");
    EXPECT_EQ(read("P").text, "P");
    EXPECT_EQ(read("p.x").number, 3);
    // The string overload trims and ignores case, and gives an empty result for a name that is not
    // a record instance. The id overload returns a pointer, which is null for a field name.
    EXPECT_EQ(recordTypeOf(interp.variables, " P "), "pt");
    EXPECT_EQ(recordTypeOf(interp.variables, "q"), "");
    EXPECT_EQ(*recordTypeOf(interp.variables, id("P")), "pt");
    EXPECT_EQ(recordTypeOf(interp.variables, id("p.x")), nullptr);
}

TEST_F(StoreFixture, ReadIntoOverwritesEveryField) {
    // out starts as a complex value holding leftover text, so the test shows that every field is
    // reset, not only the ones the read sets.
    Value out = Value::fromComplex(7, 8);
    out.text = "left over";
    storeNumber(interp.variables, id("v"), 2.5);
    readVariableInto(interp.variables, interp.report, id("v"), out);
    EXPECT_TRUE(out.isNumber && !out.isComplex);
    EXPECT_EQ(out.number, 2.5);
    EXPECT_EQ(out.imaginary, 0);
    EXPECT_EQ(out.text, "");
    storeText(interp.variables, id("v$"), "hi");
    readVariableInto(interp.variables, interp.report, id("v$"), out);
    EXPECT_TRUE(out.isString());
    // Reading a string resets the number field to 0.
    EXPECT_EQ(out.number, 0);
    EXPECT_EQ(out.text, "hi");
}

TEST_F(StoreFixture, SaveAndRestoreGiveBackTheSameText) {
    const int x = id("x");
    storeNumber(interp.variables, x, 5);
    // Each SavedSlot captures the slot as it is at that moment. The slots are restored in reverse
    // order, and each restore brings back exactly what was saved: the empty slot, the marker text
    // and the number.
    SavedSlot savedNumber = saveSlot(interp.variables, x);
    storeText(interp.variables, x, "CPLX:1,2");
    SavedSlot savedText = saveSlot(interp.variables, x);
    storeText(interp.variables, x, "");
    SavedSlot savedEmpty = saveSlot(interp.variables, x);
    storeNumber(interp.variables, x, 99);

    restoreSlot(interp.variables, x, std::move(savedEmpty));
    EXPECT_TRUE(variableIsEmpty(interp.variables, x));
    restoreSlot(interp.variables, x, std::move(savedText));
    EXPECT_EQ(variableText(interp.variables, x), "CPLX:1,2");
    restoreSlot(interp.variables, x, std::move(savedNumber));
    EXPECT_EQ(variableText(interp.variables, x), "5");
    // The restored "5" still reads back as a number, not just as text.
    EXPECT_EQ(readVariable(interp.variables, interp.report, x).number, 5);
}

TEST_F(StoreFixture, ClearEmptiesVariablesMarkersAndRecords) {
    const int s = id("s");
    storeText(interp.variables, s, "abc");
    storeNumber(interp.variables, id("n"), 3);
    markStringVariable(interp.variables, "s");
    markRecordVariable(interp.variables, "p", "pt");
    // clearVariables empties values, string markers and record instances but keeps the name-to-id
    // mapping, so "s" keeps its id.
    clearVariables(interp.variables);
    EXPECT_EQ(id("s"), s);
    EXPECT_TRUE(variableIsEmpty(interp.variables, s));
    EXPECT_TRUE(variableIsEmpty(interp.variables, id("n")));
    EXPECT_FALSE(isStringVariable(interp.variables, s));
    // "p" is no longer a record instance, so it reads as an unassigned number.
    EXPECT_EQ(read("p").number, 0);
    EXPECT_EQ(interp.variables.stringMarkers.capacity, 64);
    EXPECT_EQ(interp.variables.recordInstances.count, 0);
}

TEST(ReservedNames, TrimmedCaseInsensitiveMatch) {
    // isReservedName trims the name and ignores case.
    for (const char* n : {"pi", " PI ", "Print", "endfunction", "byref", "alert", "xor", "nan", "keyremove"}) {
        EXPECT_TRUE(isReservedName(n)) << n;
    }
    // Blank names, $-suffixed names, near misses and names with an inner space are not reserved:
    // "pi" is reserved, but "pi$" and "p i" are not.
    for (const char* n : {"", "  ", "x", "date$", "time$", "timer", "rnd", "pi$", "endfunctions", "prin", "p i"}) {
        EXPECT_FALSE(isReservedName(n)) << n;
    }
}

}  // namespace
}  // namespace tarnwick
