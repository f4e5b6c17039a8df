// Tests for number texts, the VAL reader, the stored forms CPLX:/RAT: and their displays. The printf/strtod
// family serves as the reference that the fast number paths must match byte for byte and bit for bit.
#include "runtime/value_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "console/recording_console.h"
#include "exec/interpreter.h"

namespace tarnwick {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The exact text the report writes to the console when a rational is formed with denominator 0;
// the tests compare the whole console output, so the trailing newline is part of the expectation.
constexpr const char* kZeroDenominator = "Division by zero in rational number (denominator = 0)\n";

std::string printfText(double x) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.16g", x);
    std::string s = buf;
    if (!s.empty() && s.back() == '.') s.pop_back();
    // Some C libraries print a NaN with its sign bit set as "-nan"; the number text shows every
    // NaN as "nan", so the reference is folded to match.
    if (s == "-nan") s = "nan";
    return s;
}

// What storing a number as text and reading it back gives, through the C library.
double printfRoundTrip(double x) { return std::strtod(printfText(x).c_str(), nullptr); }

// Same bits, except that any two NaNs count as equal.
bool sameDouble(double a, double b) {
    // NaN is tested first because a NaN never compares equal and two NaNs may differ in sign or
    // payload bits; for the rest the bit comparison tells -0.0 from 0.0, which == would treat as
    // equal.
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

// Points the interpreter's report at a recording console so a test can check whether the
// zero-denominator message was written, and how often.
struct TextFixture : ::testing::Test {
    RecordingConsole console;
    Interpreter interp;
    TextFixture() { interp.report.console = &console; }
};

// The exponent form starts once the decimal exponent is below -4 or at least 16: 0.0001 stays
// fixed but 1e-5 becomes "1e-05", and 9007199254740994 keeps 16 digits while 1e16 needs 17. 1e15 +
// 0.3 loses its fraction at the 16th digit.
TEST(FormatNumber, KnownTexts) {
    const struct {
        double x;
        const char* text;
    } cases[] = {
        {3, "3"},
        {0.1, "0.1"},
        {1.0 / 3, "0.3333333333333333"},
        {0.1 + 0.2, "0.3"},
        {9007199254740992.0, "9007199254740992"},
        {-9007199254740992.0, "-9007199254740992"},
        {9007199254740994.0, "9007199254740994"},
        {1e16, "1e+16"},
        {-0.0, "-0"},
        {0.0, "0"},
        {1234567890123456789.0, "1.234567890123457e+18"},
        {kInf, "inf"},
        {-kInf, "-inf"},
        {kNaN, "nan"},
        {-kNaN, "nan"},
        {1e-7, "1e-07"},
        {1.5e-7, "1.5e-07"},
        {1e20, "1e+20"},
        {123456.5, "123456.5"},
        {1e15 + 0.3, "1000000000000000"},
        {1e15, "1000000000000000"},
        {0.0001, "0.0001"},
        {1e-5, "1e-05"},
        {-2.5, "-2.5"},
        {1e300, "1e+300"},
        {4.9406564584124654e-324, "4.940656458412465e-324"},
        {1.7976931348623157e308, "1.797693134862316e+308"},
    };
    // The printf reference is streamed on failure, so the two texts can be compared at once.
    for (const auto& c : cases) EXPECT_EQ(formatNumber(c.x), c.text) << printfText(c.x);
}

// Doubles from every region: raw bit patterns (subnormals, NaNs, infinities included), integers around 2^53,
// short decimals, and values spread over many magnitudes.
std::vector<double> sampleDoubles(size_t perKind) {
    // A fixed seed gives the same sample on every run, so a failing value can be reproduced.
    std::mt19937_64 rng(20240611);
    // Fixed edge values: both zeros, both infinities, NaN, the smallest subnormal in both signs,
    // the smallest normal and the largest finite values.
    std::vector<double> xs = {0.0, -0.0, kInf, -kInf, kNaN, 5e-324, -5e-324, 2.2250738585072014e-308,
                              std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()};
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-320, 308);
    // A range of ±2^54 covers integers on both sides of 2^53, above which the cast to double can
    // no longer hold every integer.
    std::uniform_int_distribution<int64_t> nearTwo53(-(int64_t{1} << 54), int64_t{1} << 54);
    std::uniform_int_distribution<int64_t> shortMantissa(-999999, 999999);
    std::uniform_int_distribution<int> decimals(0, 20);
    for (size_t i = 0; i < perKind; ++i) {
        // Random 64-bit patterns reinterpreted as doubles reach every sign and exponent, including
        // subnormals, infinities and NaNs with any payload.
        xs.push_back(std::bit_cast<double>(rng()));
        xs.push_back(static_cast<double>(nearTwo53(rng)));
        // Up to six digits divided by a power of ten gives short decimals such as 123.45 or
        // 0.000042.
        xs.push_back(static_cast<double>(shortMantissa(rng)) / std::pow(10.0, decimals(rng)));
        // Exponents down to -320 push some products into the subnormal range.
        xs.push_back(unit(rng) * std::pow(10.0, exponent(rng)));
        // The next double above a whole number: a fraction below 2^53, the next representable
        // integer above it.
        xs.push_back(std::nextafter(static_cast<double>(nearTwo53(rng)), kInf));
    }
    // Powers of two and ten and their neighbours, where rounding intervals and digit counts change.
    for (int e = -1074; e <= 1023; ++e) {
        const double p = std::ldexp(1.0, e);
        for (double y : {p, std::nextafter(p, 0.0), std::nextafter(p, kInf), p * 1.5}) xs.push_back(y);
    }
    for (int e = -323; e <= 308; ++e) {
        // strtod gives the double nearest to each decimal power, which std::pow need not; -p *
        // 9.999999999999999 lies just below the next power of ten in magnitude, where the digit
        // count changes.
        const double p = std::strtod(("1e" + std::to_string(e)).c_str(), nullptr);
        for (double y : {p, std::nextafter(p, 0.0), std::nextafter(p, kInf), -p * 9.999999999999999}) xs.push_back(y);
    }
    return xs;
}

TEST(FormatNumber, MatchesPrintfAndStoreRoundTrip) {
    // Counts the samples whose rounded value prints differently from the text; the final EXPECT_GT
    // makes sure the sample really reaches that case, so the storedTextMayDiffer check runs at
    // least once.
    int textsKept = 0;
    for (double x : sampleDoubles(60000)) {
        const std::string text = formatNumber(x);
        // The raw bits are streamed on failure, so the failing double can be rebuilt exactly.
        ASSERT_EQ(text, printfText(x)) << std::bit_cast<uint64_t>(x);
        // The stored double must equal, bit for bit, what strtod makes of the printed text, and
        // parseNumber must read that text back to the same bits.
        const double stored = roundTo16Digits(x);
        ASSERT_TRUE(sameDouble(stored, printfRoundTrip(x))) << text;
        ASSERT_TRUE(sameDouble(stored, parseNumber(text))) << text;
        // A variable keeps the rounded double and prints it on demand; where that would not give back the text
        // stored originally, the store must be told to keep the text.
        if (formatNumber(stored) != text) {
            // Only one direction is checked here: whenever the printed stored value differs from
            // the text, storedTextMayDiffer must say so.
            ASSERT_TRUE(storedTextMayDiffer(x, stored)) << text;
            ++textsKept;
        }
    }
    EXPECT_GT(textsKept, 0);
}

// Fractions between 1e-7 and 2^53 are rounded in integers rather than through text: check them densely, with
// the halfway cases where the 17th significant digit is an exact 5 (odd / 2^(s+1) has them) and must round to even.
TEST(RoundTo16Digits, EverydayFractionsMatchPrintfRoundTrip) {
    std::mt19937_64 rng(7);
    // Magnitudes from 10^-7 up to 10^15.95, about 8.9e15, which stays just under 2^53 (about
    // 9.007e15).
    std::uniform_real_distribution<double> logMagnitude(-7.0, 15.95);
    std::vector<double> xs;
    for (int i = 0; i < 200000; ++i) {
        const double x = std::pow(10.0, logMagnitude(rng));
        xs.push_back(rng() % 2 ? x : -x);
    }
    for (int s = 7; s <= 22; ++s) {
        // Each value is an exact binary fraction whose decimal expansion ends, so rounding at the
        // 16th digit can meet an exact tie.
        for (uint64_t odd = 1; odd < 4000; odd += 2) xs.push_back(std::ldexp(static_cast<double>(odd), -(s + 1)));
    }
    // Leading digits from 9007199254740992 on, where the 16 digits pass 2^53 and an odd last digit is no double;
    // with the neighbours of powers of two, where the spacing of the result changes.
    std::uniform_real_distribution<double> wideMantissa(9.007199254740992, 10.0);
    std::uniform_int_distribution<int> decade(-7, 14);
    for (int i = 0; i < 200000; ++i) {
        const double x = wideMantissa(rng) * std::pow(10.0, decade(rng));
        xs.push_back(rng() % 2 ? x : -x);
    }
    for (int e = -23; e <= 49; ++e) {
        const double p = std::ldexp(1.0, e);
        // 64 consecutive doubles below and 64 above each power of two from 2^-23 to 2^49; n is
        // only a counter.
        for (double y = std::nextafter(p, 0.0), n = 0; n < 64; ++n, y = std::nextafter(y, 0.0)) xs.push_back(y);
        for (double y = std::nextafter(p, kInf), n = 0; n < 64; ++n, y = std::nextafter(y, kInf)) xs.push_back(y);
    }
    // Odd quarters from about 4.5e14 on: times 10 they lie halfway between two whole numbers from 2^52 on, so
    // the product rounds to a whole number and only the part it lost tells the halfway case.
    for (uint64_t k = 1801439850948199; k < 1801439850948199 + 4000; k += 2) {
        xs.push_back(static_cast<double>(k) / 4.0);
        xs.push_back(static_cast<double>(k * 2 - 1) / 4.0);
    }
    for (double x : xs) {
        ASSERT_TRUE(sameDouble(roundTo16Digits(x), printfRoundTrip(x))) << printfText(x);
    }
}

TEST(StoredTextMayDiffer, OnlyAtTheEdges) {
    // Ordinary values, with the smallest subnormal among them, whose rounded form prints back to
    // the same text.
    for (double x : {0.3, 1e-7, 123.456, 1e300, -2.5e-300, 1e22, 5e-324}) {
        EXPECT_FALSE(storedTextMayDiffer(x, roundTo16Digits(x))) << x;
    }
    EXPECT_FALSE(storedTextMayDiffer(kInf, kInf));
    // The largest finite double rounds at 16 digits to 1.797693134862316e308, which is above it,
    // so the stored value becomes infinity and no longer prints as the text.
    EXPECT_TRUE(storedTextMayDiffer(std::numeric_limits<double>::max(), kInf));
    // The double just above the one nearest 1e-307 still prints as "1e-307", yet its 16-digit
    // rounding prints as 9.999999999999999e-308; the negated pair shows that the sign changes
    // nothing.
    const double justAbove = std::nextafter(parseNumber("1e-307"), 1.0);
    EXPECT_EQ(formatNumber(justAbove), "1e-307");
    EXPECT_EQ(formatNumber(roundTo16Digits(justAbove)), "9.999999999999999e-308");
    EXPECT_TRUE(storedTextMayDiffer(justAbove, roundTo16Digits(justAbove)));
    EXPECT_TRUE(storedTextMayDiffer(-justAbove, roundTo16Digits(-justAbove)));
}

// VAL skips leading blanks, reads the longest numeric prefix and gives 0 when there is none. D
// works as an exponent letter. &H, &O and &B read hex, octal and binary, and a bare & reads octal.
// Digits stop at the first that does not fit the base ("&o78" gives 7). Radix values wrap to 64
// bits, so 16 F's give -1 and a 17th hex digit leaves only the low 64 bits. An unsigned 0x gives
// 0.
TEST(ParseNumber, ValForms) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},
        {"   ", 0},
        {"-", 0},
        {"+", 0},
        {".", 0},
        {"abc", 0},
        {"  12abc", 12},
        {"12", 12},
        {"-3.5", -3.5},
        {"+.5", 0.5},
        {"5.", 5},
        {"1D3", 1000},
        {"1d-2", 0.01},
        {"2e", 2},
        {"2e+", 2},
        {"2E+3x", 2000},
        {"1.5e3.7", 1500},
        {"&HFF", 255},
        {"&hff", 255},
        {"&HFFFFFFFFFFFFFFFF", -1},
        {"&H10000000000000001", 1},
        {"&O17", 15},
        {"&o78", 7},
        {"&B1012", 5},
        {"&7", 7},
        {"&17", 15},
        {"&", 0},
        {"&H", 0},
        {"&Hg", 0},
        {"  &H1F ", 31},
        {"0x1A", 0},
        {"0X", 0},
        {"  0x10", 0},
        {"0", 0},
        {"007", 7},
        {"inf", kInf},
        {"-Infinity", -kInf},
        {"INFINITY and more", kInf},
        {"1e400", kInf},
        {"-1e400", -kInf},
        {"1e-400", 0},
        {"\t42", 42},
        {"1234567890123456789", 1234567890123456789.0},
        {"0.30000000000000004", 0.30000000000000004},
        // strtod reads hexadecimal once a sign comes first; D is still read as E there.
        {"-0x10", -16},
        {"-0xD", -14},
    };
    // sameDouble keeps -0 apart from 0; NaN and the sign of "-0" are checked separately below.
    for (const auto& c : cases) EXPECT_TRUE(sameDouble(parseNumber(c.text), c.value)) << '"' << c.text << '"';
    EXPECT_TRUE(std::isnan(parseNumber("nan")));
    EXPECT_TRUE(std::isnan(parseNumber(" NaN(1)")));
    EXPECT_TRUE(std::signbit(parseNumber("-0")));
}

// Random numerals built from the characters that matter to the reader, compared with strtod after the D
// replacement (the rule for every text that does not start with "&" or "0x").
TEST(ParseNumber, DecimalPrefixMatchesStrtod) {
    std::mt19937 rng(7);
    // Digits appear four times to weight them; signs, points, exponent letters, a blank and x make
    // the malformed and partial numerals.
    const std::string alphabet = "0123456789012345678901234567890123456789..eEdD+-+- x";
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(1, 40);
    for (int i = 0; i < 200000; ++i) {
        std::string text;
        for (int n = length(rng); n > 0; --n) text += alphabet[pick(rng)];
        const size_t first = text.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        const std::string rest = text.substr(first);
        // Texts that start with 0x or 0X after blanks are skipped, since VAL reads them as 0 where
        // strtod would read hex; signed forms such as -0x stay in and must match strtod.
        if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) continue;
        std::string reference = rest;
        // D and d become E and e, so strtod reads the same exponent VAL does.
        for (char& c : reference) c = (c == 'd') ? 'e' : (c == 'D') ? 'E' : c;
        ASSERT_TRUE(sameDouble(parseNumber(text), std::strtod(reference.c_str(), nullptr))) << '"' << text << '"';
    }
}

TEST(RoundTo16Digits, KeepsSixteenDigits) {
    EXPECT_EQ(roundTo16Digits(0.1 + 0.2), 0.3);
    // 16 digits give 1.234567890123457e18, whose nearest double is 1234567890123457024.
    EXPECT_EQ(roundTo16Digits(1234567890123456789.0), 1234567890123457024.0);
    EXPECT_EQ(roundTo16Digits(std::numeric_limits<double>::max()), kInf);
    EXPECT_TRUE(std::signbit(roundTo16Digits(-0.0)));
    EXPECT_TRUE(std::isnan(roundTo16Digits(-kNaN)));
}

TEST_F(TextFixture, ComplexStoredForm) {
    // The stored complex form is "CPLX:", then the real part, a comma and the imaginary part, each
    // as a number text.
    EXPECT_EQ(complexToText(1.5, 2), "CPLX:1.5,2");
    EXPECT_EQ(complexToText(3, -0.25), "CPLX:3,-0.25");
    // Starting from 9 shows that a successful parse overwrites both outputs.
    double re = 9, im = 9;
    ASSERT_TRUE(parseComplexText("CPLX:1.5,2", re, im));
    EXPECT_EQ(re, 1.5);
    EXPECT_EQ(im, 2);
    // The prefix and the comma are enough: each part is read VAL-style, so "x" and an empty part
    // give 0.
    ASSERT_TRUE(parseComplexText("CPLX:x,", re, im));
    EXPECT_EQ(re, 0);
    EXPECT_EQ(im, 0);
    // A missing comma, a lowercase prefix or a missing colon each make the parse fail.
    EXPECT_FALSE(parseComplexText("CPLX:1;2", re, im));
    EXPECT_FALSE(parseComplexText("cplx:1,2", re, im));
    EXPECT_FALSE(parseComplexText("CPLX", re, im));
}

TEST_F(TextFixture, RationalStoredForm) {
    const struct {
        int64_t num, den;
        const char* text;
    } cases[] = {
        {6, -8, "RAT:-3/4"},
        {5, 1, "RAT:5/1"},
        {0, 7, "RAT:0/1"},
        {0, -7, "RAT:0/1"},
        {-4, -6, "RAT:2/3"},
        {INT64_MIN, 2, "RAT:-4611686018427387904/1"},
        {INT64_MIN, INT64_MIN, "RAT:1/1"},
        {INT64_MIN, 1, "RAT:-9223372036854775808/1"},
        // +2^63 and a denominator of 2^63 have no 64-bit form: they saturate instead of overflowing.
        {INT64_MIN, -1, "RAT:9223372036854775807/1"},
        {3, INT64_MIN, "RAT:-3/9223372036854775807"},
    };
    for (const auto& c : cases) EXPECT_EQ(rationalToText(interp.report, c.num, c.den), c.text) << c.num << "/" << c.den;
    EXPECT_EQ(console.output(), "");
    // A zero denominator still gives a text, "RAT:0/1", and writes the message once.
    EXPECT_EQ(rationalToText(interp.report, 3, 0), "RAT:0/1");
    EXPECT_EQ(console.output(), kZeroDenominator);
}

TEST_F(TextFixture, RationalParsing) {
    const struct {
        const char* text;
        int64_t num, den;
    } cases[] = {
        {"RAT:3/4", 3, 4},
        {"RAT:6/8", 3, 4},
        {"RAT:6/-8", -3, 4},
        {"RAT:0/5", 0, 1},
        {"RAT:2.5/1", 2, 1},
        {"RAT:3.5/1", 4, 1},
        {"RAT:x/3", 0, 1},
        {"RAT:1e30/1", INT64_MAX, 1},
        {"RAT:-inf/1", INT64_MIN, 1},
        {"RAT:nan/2", 0, 1},
        {"RAT:9007199254740993/1", 9007199254740992, 1},
    };
    for (const auto& c : cases) {
        int64_t num = 0, den = 0;
        ASSERT_TRUE(parseRationalText(interp.report, c.text, num, den)) << c.text;
        EXPECT_EQ(num, c.num) << c.text;
        EXPECT_EQ(den, c.den) << c.text;
    }
    int64_t num = 0, den = 0;
    // A missing slash or a lowercase prefix fails without writing a message.
    EXPECT_FALSE(parseRationalText(interp.report, "RAT:3", num, den));
    EXPECT_FALSE(parseRationalText(interp.report, "rat:3/4", num, den));
    EXPECT_EQ(console.output(), "");
    // A zero denominator is still accepted, gives 0/1 and writes the message.
    ASSERT_TRUE(parseRationalText(interp.report, "RAT:1/0", num, den));
    EXPECT_EQ(num, 0);
    EXPECT_EQ(den, 1);
    EXPECT_EQ(console.output(), kZeroDenominator);
}

TEST(ComplexDisplay, Forms) {
    const struct {
        double re, im;
        const char* text;
    } cases[] = {
        {0, 1, "i"},        {0, -1, "-i"},          {2, -1, "2 - i"},    {2, -3.5, "2 - 3.5i"},
        {1e-16, 2, "2i"},   {2, 0, "2"},            {1, 2, "1 + 2i"},    {3, 1, "3 + i"},
        {1, -2, "1 - 2i"},  {-0.0, 0, "0"},         {kNaN, 5, "5i"},     {4, kNaN, "4"},
        {2, 1e-16, "2"},    {-1.5, 0.5, "-1.5 + 0.5i"},                  {1, kInf, "1 + infi"},
    };
    for (const auto& c : cases) EXPECT_EQ(complexDisplay(c.re, c.im), c.text) << c.re << "," << c.im;
}

TEST_F(TextFixture, RationalDisplay) {
    // The display is reduced, with the sign in front; a denominator of 1 shows only the numerator,
    // and zero shows as "0".
    EXPECT_EQ(rationalDisplay(interp.report, 4, 2), "2");
    EXPECT_EQ(rationalDisplay(interp.report, -2, -4), "1/2");
    EXPECT_EQ(rationalDisplay(interp.report, 3, -6), "-1/2");
    EXPECT_EQ(rationalDisplay(interp.report, 0, -6), "0");
    EXPECT_EQ(console.output(), "");
    EXPECT_EQ(rationalDisplay(interp.report, 5, 0), "0");
    EXPECT_EQ(console.output(), kZeroDenominator);
}

TEST_F(TextFixture, TextToValueTriesRationalComplexBooleanNumber) {
    // The order tried is the RAT: form, the CPLX: form, the boolean words in any case, then VAL; a
    // rational also gets number set to its quotient, 3/4 giving 0.75.
    Value v = textToValue(interp.report, "RAT:6/8");
    EXPECT_TRUE(v.isRational && v.isNumber);
    EXPECT_EQ(v.numerator, 3);
    EXPECT_EQ(v.denominator, 4);
    EXPECT_EQ(v.number, 0.75);

    v = textToValue(interp.report, "CPLX:1,2");
    EXPECT_TRUE(v.isComplex && !v.isRational);
    EXPECT_EQ(v.number, 1);
    EXPECT_EQ(v.imaginary, 2);

    for (const char* t : {"TRUE", "true", "False"}) {
        v = textToValue(interp.report, t);
        EXPECT_TRUE(v.isBoolean) << t;
        EXPECT_EQ(v.number, t[0] == 'F' ? 0.0 : 1.0) << t;
    }

    // Malformed tagged texts and words fall through to VAL, which reads them as 0.
    for (const char* t : {"CPLX:1;2", "RAT:3", "yes", "", "truex"}) {
        v = textToValue(interp.report, t);
        EXPECT_TRUE(v.isNumber && !v.isBoolean && !v.isComplex && !v.isRational) << t;
        EXPECT_EQ(v.number, 0) << t;
    }
    EXPECT_EQ(textToValue(interp.report, "1.234567890123457e+18").number, 1234567890123457024.0);
    EXPECT_TRUE(std::isinf(textToValue(interp.report, "-inf").number));
    EXPECT_EQ(console.output(), "");

    // A zero denominator read from text still yields a rational 0/1 and writes the message.
    v = textToValue(interp.report, "RAT:1/0");
    EXPECT_TRUE(v.isRational);
    EXPECT_EQ(v.numerator, 0);
    EXPECT_EQ(v.denominator, 1);
    EXPECT_EQ(console.output(), kZeroDenominator);
}

TEST_F(TextFixture, StoredAndDisplayedFormsFollowFlagPrecedence) {
    // Values with two flags set check precedence: boolean wins over rational, and rational over
    // complex.
    Value boolAndRational = Value::fromRational(1, 3);
    boolAndRational.isBoolean = 1;
    // number is 1, so the boolean in this value is true.
    boolAndRational.number = 1;
    Value rationalAndComplex = Value::fromRational(1, 3);
    rationalAndComplex.isComplex = 1;
    const struct {
        Value value;
        const char* stored;
        const char* shown;
    } cases[] = {
        {Value::fromBoolean(true), "true", "true"},
        {Value::fromBoolean(false), "false", "false"},
        {boolAndRational, "true", "true"},
        {rationalAndComplex, "RAT:1/3", "1/3"},
        {Value::fromRational(4, 2), "RAT:2/1", "2"},
        {Value::fromComplex(1, -1), "CPLX:1,-1", "1 - i"},
        {Value::fromNumber(0.1 + 0.2), "0.3", "0.3"},
        {Value::fromText("RAT:1/2"), "RAT:1/2", "RAT:1/2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(valueToText(interp.report, c.value), c.stored);
        EXPECT_EQ(displayText(interp.report, c.value), c.shown);
    }
}

TEST(IsTruthy, NumbersByValueStringsByLength) {
    EXPECT_TRUE(isTruthy(Value::fromText(" ")));
    EXPECT_FALSE(isTruthy(Value::fromText("")));
    // Texts are truthy when not empty, so "0" is true; a complex value goes by its real part
    // alone, so 0 + 1i is false. NaN counts as true and -0 as false.
    EXPECT_TRUE(isTruthy(Value::fromText("0")));
    EXPECT_FALSE(isTruthy(Value::fromComplex(0, 1)));
    EXPECT_TRUE(isTruthy(Value::fromComplex(-2, 0)));
    EXPECT_TRUE(isTruthy(Value::fromNumber(kNaN)));
    EXPECT_FALSE(isTruthy(Value::fromNumber(-0.0)));
    EXPECT_FALSE(isTruthy(Value::fromBoolean(false)));
    EXPECT_TRUE(isTruthy(Value::fromRational(-1, 3)));
}

}  // namespace
}  // namespace tarnwick
