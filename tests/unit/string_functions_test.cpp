// The built-in string functions called through their table, with the messages they print.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "console/recording_console.h"
#include "eval/builtins.h"
#include "eval/format_using.h"
#include "exec/interpreter.h"
#include "vm/opcodes.h"

namespace tarnwick {
namespace {

// Infinities and NaN are the edge inputs for every count, position, width and base below, to show
// how each function clamps or rejects values outside the finite range.
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

Value S(std::string s) { return Value::fromText(std::move(s)); }
Value N(double x) { return Value::fromNumber(x); }

// Linear search of the string table by exact, case-sensitive name; a null result lets call()
// report the missing name as a test failure rather than crash.
const BuiltinEntry* stringBuiltin(std::string_view name) {
    for (const BuiltinEntry& entry : stringBuiltins()) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

// What one call leaves behind: the returned value, everything written to the recording console,
// and whether the function stopped the program.
struct Outcome {
    Value result;
    std::string printed;
    bool halted = false;
};

// Calls the named function the way the evaluator does: at most three pre-evaluated arguments.
Outcome call(std::string_view name, const std::vector<Value>& args) {
    // A fresh console and interpreter for every call, so messages and halts from one case never
    // carry into the next.
    RecordingConsole console;
    Interpreter interp;
    interp.report.console = &console;
    // The string functions read only their evaluated arguments, never the call's argument code.
    const ExprCode code;
    const CallSite site;
    // The argument count is the full vector size, while the three argument slots start null and
    // only the first three are filled; a function that reads a slot past the given count sees
    // null.
    CallContext context{interp, site, code, {nullptr, nullptr, nullptr}, static_cast<int>(args.size())};
    // The slots point into the caller's vector, which outlives this call because it is held by
    // const reference.
    for (size_t i = 0; i < args.size() && i < 3; ++i) context.arg[i] = &args[i];
    const BuiltinEntry* entry = stringBuiltin(name);
    // A missing name records a non-fatal failure and returns a default Outcome, so the remaining
    // cases in a table still run.
    if (!entry) {
        ADD_FAILURE() << "no string built-in " << name;
        return {};
    }
    Value result = entry->function(context);
    // A function that halts leaves the program counter at haltIndex; the message tests expect this
    // only for the out-of-memory cases.
    return {std::move(result), console.output(), interp.programCounter == haltIndex};
}

// Builds the trace label for a failing case; numbers go through std::to_string, so 2.9 shows as
// "2.900000", and complex or rational values show only their number field.
std::string describe(std::string_view name, const std::vector<Value>& args) {
    std::string d(name);
    d += '(';
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) d += ", ";
        d += args[i].isString() ? '"' + args[i].text + '"' : std::to_string(args[i].number);
    }
    return d + ')';
}

struct TextCase {
    std::string_view name;
    std::vector<Value> args;
    std::string expected;
};

// Each text case must return a string, print nothing and not halt, so a quiet wrong answer and a
// message that should not appear both fail.
void expectTexts(const std::vector<TextCase>& cases) {
    for (const TextCase& c : cases) {
        const Outcome out = call(c.name, c.args);
        SCOPED_TRACE(describe(c.name, c.args));
        EXPECT_TRUE(out.result.isString());
        EXPECT_EQ(out.result.text, c.expected);
        EXPECT_EQ(out.printed, "");
        EXPECT_FALSE(out.halted);
    }
}

struct NumberCase {
    std::string_view name;
    std::vector<Value> args;
    double expected;
};

// The result must be a plain number, not a boolean, complex or rational, and compare exactly
// equal; unlike expectTexts, a halt is not checked here.
void expectNumbers(const std::vector<NumberCase>& cases) {
    for (const NumberCase& c : cases) {
        const Outcome out = call(c.name, c.args);
        SCOPED_TRACE(describe(c.name, c.args));
        EXPECT_TRUE(out.result.isNumber && !out.result.isBoolean && !out.result.isComplex && !out.result.isRational);
        EXPECT_EQ(out.result.number, c.expected);
        EXPECT_EQ(out.printed, "");
    }
}

// Thirty-two names; all found plus an equal table size means the table holds exactly these names
// and no others.
TEST(StringFunctions, TableHoldsEveryNameWithItsAliases) {
    const char* names[] = {"len",   "left$", "right$", "mid$",   "slice$",  "replace$", "word$",  "token$",
                           "format$", "instr", "rinstr", "instrrev", "ucase$", "lcase$", "trim$", "ltrim$",
                           "rtrim$", "chr$",  "asc",    "val",    "cnum",    "str$",     "string$", "space$",
                           "spc$",  "bin$",  "bin",    "hex$",   "hex",     "oct$",     "oct",    "base$"};
    for (const char* name : names) EXPECT_NE(stringBuiltin(name), nullptr) << name;
    EXPECT_EQ(stringBuiltins().size(), std::size(names));
    const std::pair<const char*, const char*> aliases[] = {{"word$", "token$"}, {"rinstr", "instrrev"},
                                                           {"val", "cnum"},     {"space$", "spc$"},
                                                           {"bin$", "bin"},     {"hex$", "hex"},
                                                           {"oct$", "oct"}};
    // Each alias pair must resolve to the same function pointer, so both spellings always behave
    // identically.
    for (const auto& [a, b] : aliases) EXPECT_EQ(stringBuiltin(a)->function, stringBuiltin(b)->function) << a;
}

// Counts are floored (2.9 takes 2), anything below one, or NaN, gives "", and +inf takes the whole
// text; a number in place of the text, or a missing count, gives "". In mid$ the start is
// one-based, a negative length means the rest, and start 1.9 with length 2.9 floors to 1 and 2,
// giving "he".
TEST(StringFunctions, LeftRightMidTakeCountsByTheFloorRule) {
    expectTexts({
        {"left$", {S("abc"), N(10)}, "abc"},
        {"left$", {S("abc"), N(0)}, ""},
        {"left$", {S("abc"), N(2.9)}, "ab"},
        {"left$", {S("abc"), N(-0.5)}, ""},
        {"left$", {S("abc"), N(kInf)}, "abc"},
        {"left$", {S("abc"), N(-kInf)}, ""},
        {"left$", {S("abc"), N(kNaN)}, ""},
        {"left$", {N(123), N(2)}, ""},
        {"left$", {S("abc")}, ""},
        {"right$", {S("abc"), N(2.9)}, "bc"},
        {"right$", {S("abc"), N(1e300)}, "abc"},
        {"right$", {S("abc"), N(-1)}, ""},
        {"mid$", {S("hello"), N(2)}, "ello"},
        {"mid$", {S("hello"), N(2), N(3)}, "ell"},
        {"mid$", {S("hello"), N(2), N(-7)}, "ello"},
        {"mid$", {S("hello"), N(0), N(2)}, ""},
        {"mid$", {S("hello"), N(-0.0), N(2)}, ""},
        {"mid$", {S("hello"), N(1.9), N(2.9)}, "he"},
        {"mid$", {S("hello"), N(2), N(0)}, ""},
        {"mid$", {S("hello"), N(6)}, ""},
        {"mid$", {S("hello"), N(5), N(1e300)}, "o"},
        {"mid$", {S("hello"), N(kInf)}, ""},
        {"mid$", {S("hello"), N(2), N(-kInf)}, "ello"},
        {"mid$", {S("hello")}, ""},
    });
}

// Positions are one-based and inclusive at both ends; a negative position counts from the end, so
// on "hello" -3 is position 3 ("llo") and an end of -2 is position 4 ("ell"). Zero and
// far-negative starts clamp to the first character, and a start after the end gives "".
TEST(StringFunctions, SliceCountsNegativePositionsFromTheEnd) {
    expectTexts({
        {"slice$", {S("hello"), N(2), N(4)}, "ell"},
        {"slice$", {S("hello"), N(-3)}, "llo"},
        {"slice$", {S("hello"), N(2), N(-2)}, "ell"},
        {"slice$", {S("hello"), N(0)}, "hello"},
        {"slice$", {S("hello"), N(1)}, "hello"},
        {"slice$", {S("hello"), N(4), N(2)}, ""},
        {"slice$", {S("hello"), N(-10)}, "hello"},
        {"slice$", {S("hello"), N(-1), N(-1)}, "o"},
        {"slice$", {S("hello"), N(6)}, ""},
        {"slice$", {S("hello"), N(2), N(99)}, "ello"},
        {"slice$", {S("hello"), N(-kInf), N(kInf)}, "hello"},
        {"slice$", {S("hello"), N(1), N(-kInf)}, ""},
        {"slice$", {S("hello"), N(kInf)}, ""},
        {"slice$", {S(""), N(1)}, ""},
    });
}

// After each match the search resumes past the inserted text, so "aaa" with "aa" to "b" gives "ba"
// rather than rescanning. An empty search text leaves the input unchanged.
TEST(StringFunctions, ReplaceWorksLeftToRightWithoutRescanning) {
    expectTexts({
        {"replace$", {S("aaa"), S("aa"), S("b")}, "ba"},
        {"replace$", {S("abc"), S("b"), S("bb")}, "abbc"},
        {"replace$", {S("abab"), S("ab"), S("ba")}, "baba"},
        {"replace$", {S("a.b.c"), S("."), S("")}, "abc"},
        {"replace$", {S("xyz"), S("q"), S("r")}, "xyz"},
        {"replace$", {S("abc"), S(""), S("x")}, "abc"},
        {"replace$", {S(""), S("a"), S("x")}, ""},
        {"replace$", {S("abc"), S("b")}, ""},
    });
    std::string longText;
    // 200000 characters, 100000 of them 'a'; each becomes "xy", adding one byte, so the result is
    // 300000.
    for (int i = 0; i < 100000; ++i) longText += "ab";
    const Outcome out = call("replace$", {S(longText), S("a"), S("xy")});
    ASSERT_EQ(out.result.text.size(), 300000u);
    EXPECT_EQ(out.result.text.substr(0, 6), "xybxyb");
}

// With no separator or an empty one, runs of whitespace split words and leading space is skipped;
// a literal separator splits at every occurrence, keeping empty fields ("a,b,,c" field 3 is "")
// and spaces. In "a   b" the first two spaces form the separator, leaving " b" as field 2.
TEST(StringFunctions, WordSplitsOnWhitespaceOrOnALiteralSeparator) {
    expectTexts({
        {"word$", {S("  one two\tthree "), N(3)}, "three"},
        {"word$", {S("  one two\tthree "), N(1)}, "one"},
        {"word$", {S("  one two\tthree "), N(4)}, ""},
        {"word$", {S("a b"), N(2), S("")}, "b"},
        {"word$", {S("a  b"), N(2), S(" ")}, "b"},
        {"word$", {S("a  b"), N(2), S("  ")}, "b"},
        {"word$", {S("a   b"), N(2), S("  ")}, " b"},
        {"word$", {S("a,b,,c"), N(3), S(",")}, ""},
        {"word$", {S("a,b,,c"), N(4), S(",")}, "c"},
        {"word$", {S("a,b"), N(3), S(",")}, ""},
        {"word$", {S("k=v"), N(2), S("=")}, "v"},
        {"word$", {S("a<>b<>c"), N(3), S("<>")}, "c"},
        {"word$", {S(" x,y"), N(1), S(",")}, " x"},
        {"word$", {S("one two"), N(kInf)}, ""},
        {"word$", {S("a,b"), N(kInf), S(",")}, ""},
        {"word$", {S(""), N(1)}, ""},
        {"word$", {S("one"), N(0)}, ""},
        {"token$", {S("a;b"), N(2), S(";")}, "b"},
    });
}

// With three arguments, instr takes its start first; it is floored (2.9 starts at 2, finding "l"
// at 3), and 0, NaN or an infinite start give 0. rinstr's optional third argument is the last
// position a match may start at: on "abcabc" limit 4 excludes the "bc" at 5 and finds 2, while 100
// or -inf act as no limit.
TEST(StringFunctions, InstrAndRinstrFindPositions) {
    expectNumbers({
        {"instr", {S("hello"), S("l")}, 3},
        {"instr", {N(4), S("hello"), S("l")}, 4},
        {"instr", {N(2.9), S("hello"), S("l")}, 3},
        {"instr", {N(0), S("hello"), S("l")}, 0},
        {"instr", {N(5), S("hello"), S("o")}, 5},
        {"instr", {N(9), S("hello"), S("o")}, 0},
        {"instr", {N(kNaN), S("hello"), S("l")}, 0},
        {"instr", {N(-kInf), S("hello"), S("l")}, 0},
        {"instr", {N(kInf), S("hello"), S("l")}, 0},
        {"instr", {S("hello"), S("")}, 0},
        {"instr", {S("hi"), S("high")}, 0},
        {"instr", {S("hello")}, 0},
        {"rinstr", {S("hello"), S("l")}, 4},
        {"rinstr", {S("a"), S("abc")}, 0},
        {"rinstr", {S("abcabc"), S("bc")}, 5},
        {"rinstr", {S("abcabc"), S("bc"), N(4)}, 2},
        {"rinstr", {S("abcabc"), S("bc"), N(2)}, 2},
        {"rinstr", {S("abcabc"), S("bc"), N(1)}, 0},
        {"rinstr", {S("abcabc"), S("bc"), N(100)}, 5},
        {"rinstr", {S("abcabc"), S("bc"), N(-kInf)}, 5},
        {"instrrev", {S("abcabc"), S("abc")}, 4},
        {"rinstr", {S(""), S("a")}, 0},
        {"rinstr", {S("abc"), S("")}, 0},
    });
}

// Only ASCII letters change case, so the high byte \xC4 is kept. Trimming removes spaces and, at
// the end, NUL bytes, but keeps tabs and a leading NUL.
TEST(StringFunctions, CaseAndTrimming) {
    expectTexts({
        {"ucase$", {S("mIxEd 1")}, "MIXED 1"},
        {"lcase$", {S("MiX\xC4")}, "mix\xC4"},
        {"ucase$", {N(5)}, ""},
        {"trim$", {S(" a b ")}, "a b"},
        {"trim$", {S("\ta\t ")}, "\ta\t"},
        {"trim$", {S(std::string(" ab \0 \0", 7))}, "ab"},
        {"rtrim$", {S(std::string("\0ab \0", 5))}, std::string("\0ab", 3)},
        {"ltrim$", {S("  a ")}, "a "},
        {"ltrim$", {S(std::string("\0a", 2))}, std::string("\0a", 2)},
    });
}

// chr$ floors its code (65.9 gives "A") and accepts 0..255; asc reads the first byte as unsigned,
// so \xC8 gives 200.
TEST(StringFunctions, CharacterCodes) {
    expectTexts({
        {"chr$", {N(65)}, "A"},
        {"chr$", {N(65.9)}, "A"},
        {"chr$", {N(0)}, std::string(1, '\0')},
        {"chr$", {N(255)}, "\xFF"},
        {"chr$", {}, ""},
    });
    expectNumbers({
        {"asc", {S("Az")}, 65},
        {"asc", {S("\xC8")}, 200},
        {"asc", {}, 0},
    });
}

// val skips leading spaces and stops at the first byte that cannot continue a number; "&H" reads
// hex and D marks an exponent ("1D2" is 100), but "0x" does not, so "0x10" reads only the 0. A
// complex value gives its real part, a rational its quotient.
TEST(StringFunctions, NumbersToTextAndBack) {
    expectNumbers({
        {"val", {S("  12abc")}, 12},
        {"val", {S("&HFF")}, 255},
        {"val", {S("1D2")}, 100},
        {"val", {S("0x10")}, 0},
        {"val", {N(7)}, 7},
        {"val", {Value::fromComplex(3, 4)}, 3},
        {"val", {Value::fromRational(1, 4)}, 0.25},
        {"cnum", {S("2.5")}, 2.5},
        {"len", {S("")}, 0},
        {"len", {N(12)}, 0},
        {"len", {S("abc")}, 3},
        {"len", {}, 0},
    });
    // str$ prints 0.1 + 0.2 as "0.3" and switches to exponent form at 1e21; a string argument
    // gives "0" and true gives "1".
    expectTexts({
        {"str$", {N(0.1 + 0.2)}, "0.3"},
        {"str$", {N(1e21)}, "1e+21"},
        {"str$", {S("x")}, "0"},
        {"str$", {Value::fromBoolean(true)}, "1"},
        {"str$", {}, ""},
    });
}

TEST(StringFunctions, RepeatedText) {
    // The second argument is either a text repeated whole or a character code, floored; a code
    // outside 0..255, such as 300, gives "". A huge count of an empty text gives "" without the
    // out-of-memory message its non-empty form prints.
    expectTexts({
        {"string$", {N(3), S("ab")}, "ababab"},
        {"string$", {N(3), N(65)}, "AAA"},
        {"string$", {N(3), N(65.7)}, "AAA"},
        {"string$", {N(2.9), S("x")}, "xx"},
        {"string$", {N(0), S("x")}, ""},
        {"string$", {N(-1), S("x")}, ""},
        {"string$", {N(kNaN), S("x")}, ""},
        {"string$", {N(2), N(300)}, ""},
        {"string$", {N(1e18), S("")}, ""},
        {"string$", {N(3)}, ""},
        {"space$", {N(3)}, "   "},
        {"space$", {N(0)}, ""},
        {"space$", {N(-2)}, ""},
        {"spc$", {N(2.5)}, "  "},
        {"space$", {N(-kInf)}, ""},
    });
    // 1000001 copies of "ab" is 2000002 bytes; finding no "aa" or "bb" shows every copy was
    // appended whole and in order.
    const Outcome big = call("string$", {N(1000001), S("ab")});
    ASSERT_EQ(big.result.text.size(), 2000002u);
    EXPECT_EQ(big.result.text.find("aa"), std::string::npos);
    EXPECT_EQ(big.result.text.find("bb"), std::string::npos);
}

TEST(StringFunctions, BinaryHexAndOctalUseTiesToEvenAndTwosComplement) {
    // Values round ties to even (0.5 to 0, 2.5 to 2, 3.5 to 4, -2.5 to -2) and negatives print as
    // 64-bit two's complement. A width pads with zeros or keeps only the low digits (255 width 1
    // gives "F"); zero or negative widths do neither. Out-of-range values saturate, and NaN gives
    // "0".
    expectTexts({
        {"bin$", {N(5)}, "101"},
        {"bin$", {N(5), N(8)}, "00000101"},
        {"bin", {N(-1)}, std::string(64, '1')},
        {"oct$", {N(8)}, "10"},
        {"oct", {N(-1)}, "1" + std::string(21, '7')},
        {"hex$", {N(0)}, "0"},
        {"hex$", {N(0.5)}, "0"},
        {"hex$", {N(2.5)}, "2"},
        {"hex$", {N(3.5)}, "4"},
        {"hex$", {N(-2.5)}, "FFFFFFFFFFFFFFFE"},
        {"hex$", {N(-1)}, "FFFFFFFFFFFFFFFF"},
        {"hex", {N(255), N(4)}, "00FF"},
        {"hex$", {N(255), N(1)}, "F"},
        {"hex$", {N(255), N(0)}, "FF"},
        {"hex$", {N(255), N(-3)}, "FF"},
        {"hex$", {N(-2), N(4)}, "FFFE"},
        {"hex$", {N(-1), N(18)}, "00FFFFFFFFFFFFFFFF"},
        {"hex$", {N(1e300)}, "7FFFFFFFFFFFFFFF"},
        {"hex$", {N(-kInf)}, "8000000000000000"},
        {"hex$", {N(kNaN)}, "0"},
        {"hex$", {}, ""},
    });
}

TEST(StringFunctions, AnyBaseFromTwoToThirtySix) {
    // Unlike hex$, base$ prints sign and magnitude, truncates toward zero (3.9 gives "11", -3.9
    // gives "-3") and floors the base (16.9 is 16); the width counts digits after the sign, so -10
    // in base 2 with width 8 is "-00001010".
    expectTexts({
        {"base$", {N(255), N(16)}, "FF"},
        {"base$", {N(-10), N(2), N(8)}, "-00001010"},
        {"base$", {N(35), N(36)}, "Z"},
        {"base$", {N(3.9), N(2)}, "11"},
        {"base$", {N(-3.9), N(10)}, "-3"},
        {"base$", {N(0), N(2), N(4)}, "0000"},
        {"base$", {N(255), N(16.9)}, "FF"},
        {"base$", {N(-kInf), N(16)}, "-8000000000000000"},
        {"base$", {N(5)}, ""},
    });
}

TEST(StringFunctions, FormatRoundsToThePicture) {
    // Spaces around the picture are ignored and halves round away from zero (0.125 to "0.13", 2.5
    // with "#" to "3"), but 1.005 gives "1.00" because its stored double lies below the half.
    // 2^52+1 stays exact, -0.0 prints unsigned, a comma does not group digits, and an empty
    // picture, or a non-number value, prints as plain text.
    expectTexts({
        {"format$", {N(3.14159), S("0.00")}, "3.14"},
        {"format$", {N(2), S("0.00")}, "2.00"},
        {"format$", {N(1.005), S("0.00")}, "1.00"},
        {"format$", {N(3.14159), S(" 0.00 ")}, "3.14"},
        {"format$", {N(0.125), S("0.00")}, "0.13"},
        {"format$", {N(-0.125), S("0.00")}, "-0.13"},
        {"format$", {N(-1.5), S("0.0")}, "-1.5"},
        {"format$", {N(7), S("0.")}, "7."},
        {"format$", {N(1e20), S("0.0")}, "1e+20.0"},
        {"format$", {N(1234.5), S("#,###")}, "1235"},
        {"format$", {N(2.5), S("#")}, "3"},
        {"format$", {N(-2.5), S("#")}, "-3"},
        {"format$", {N(-0.0), S("#")}, "0"},
        {"format$", {N(0.49999999999999994), S("#")}, "0"},
        {"format$", {N(4503599627370497), S("#")}, "4503599627370497"},
        {"format$", {N(3.7), S("")}, "3.7"},
        {"format$", {N(3.7), S("   ")}, "3.7"},
        {"format$", {Value::fromBoolean(true), S("0.0")}, "1.0"},
        {"format$", {S("text"), S("0.00")}, "text"},
        {"format$", {N(1)}, ""},
    });
}

TEST(StringFunctions, FormatKeepsNumbersWhoseScaledValueLeavesTheDoubleRange) {
    // When scaling by the decimal places would leave the double range, the integer part keeps its
    // exponent text ("1e+300.") and the places are still filled; '#' places after the point print
    // as zeros.
    EXPECT_EQ(formatUsing(1e300, "0." + std::string(30, '0')), "1e+300." + std::string(30, '0'));
    EXPECT_EQ(formatUsing(0.5, "0." + std::string(400, '#')), "0.5" + std::string(399, '0'));
    EXPECT_EQ(formatUsing(0, "0." + std::string(400, '#')), "0." + std::string(400, '0'));
}

struct MessageCase {
    std::string_view name;
    std::vector<Value> args;
    std::string message;
    bool halts;
};

// Each rejected argument prints its message once, with a newline, and returns "" or 0; only the
// out-of-memory cases halt. chr$ of -0.5 fails because it floors to -1.
TEST(StringFunctions, MessagesAndWhatFollowsThem) {
    const std::string chr = "Illegal function call in CHR$ (0..255)\n";
    const std::string asc = "Illegal function call in ASC (empty string)\n";
    const std::string base = "Base out of range in BASE$ (must be 2..36)\n";
    const std::vector<MessageCase> cases = {
        {"chr$", {N(256)}, chr, false},
        {"chr$", {N(-1)}, chr, false},
        {"chr$", {N(-0.5)}, chr, false},
        {"chr$", {N(kNaN)}, chr, false},
        {"asc", {S("")}, asc, false},
        {"asc", {N(5)}, asc, false},
        {"base$", {N(10), N(1)}, base, false},
        {"base$", {N(10), N(37)}, base, false},
        {"base$", {N(10), N(kNaN)}, base, false},
        {"string$", {N(1e18), S("x")}, "Out of memory in STRING$\n", true},
        {"string$", {N(kInf), N(65)}, "Out of memory in STRING$\n", true},
        {"space$", {N(1e300)}, "Out of memory in SPACE$\n", true},
        {"spc$", {N(kInf)}, "Out of memory in SPACE$\n", true},
        {"hex$", {N(1), N(1e12)}, "Out of memory in HEX$\n", true},
        {"bin", {N(1), N(kInf)}, "Out of memory in BIN$\n", true},
        {"base$", {N(1), N(2), N(1e15)}, "Out of memory in BASE$\n", true},
        {"replace$", {S(std::string(1000, 'a')), S("a"), S(std::string(1 << 20, 'x'))},
         "Out of memory in REPLACE$\n", true},
    };
    for (const MessageCase& c : cases) {
        const Outcome out = call(c.name, c.args);
        SCOPED_TRACE(std::string(c.name) + " " + c.message);
        EXPECT_EQ(out.printed, c.message);
        EXPECT_EQ(out.halted, c.halts);
        // The result's kind is checked only to pick which empty value to compare: a string must be
        // "", anything else must be 0.
        if (out.result.isString()) {
            EXPECT_EQ(out.result.text, "");
        } else {
            EXPECT_EQ(out.result.number, 0);
        }
    }
}

}  // namespace
}  // namespace tarnwick
