// Number text ("%.16g" rules), the VAL reader, the stored text forms of every value kind and their displays.
// Numbers are formatted and read with std::to_chars / std::from_chars, which give the same digits as the printf
// and strtod family; strtod is kept only for the rare inputs that need its full grammar.
#include "runtime/value_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <vector>

#include "runtime/integer_conversions.h"
#include "runtime/reporter.h"

namespace tarnwick {

namespace {

constexpr double kTwoPow53 = 9007199254740992.0;
constexpr const char* kZeroDenominatorMessage = "Division by zero in rational number (denominator = 0)";

// Longest text of a double: sign, 16 digits, point, "e-308".
constexpr size_t kNumberBufferSize = 32;

// Writes the "%.16g" text of x to buf (no terminator) and returns its length.
size_t formatNumberTo(double x, char* buf) {
    if (std::isnan(x)) {
        buf[0] = 'n', buf[1] = 'a', buf[2] = 'n';
        return 3;
    }
    // Integers up to 2^53 have at most 16 digits, so "%.16g" prints them in full without an exponent.
    if (std::fabs(x) <= kTwoPow53 && x == std::trunc(x)) {
        if (x == 0.0) {
            if (!std::signbit(x)) {
                buf[0] = '0';
                return 1;
            }
            buf[0] = '-', buf[1] = '0';
            return 2;
        }
        return static_cast<size_t>(std::to_chars(buf, buf + kNumberBufferSize, static_cast<int64_t>(x)).ptr - buf);
    }
    // Covers "inf"/"-inf" too. This conversion already drops trailing zeros and never ends in ".".
    return static_cast<size_t>(
        std::to_chars(buf, buf + kNumberBufferSize, x, std::chars_format::general, 16).ptr - buf);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// strtod over a terminated copy of the text with every D/d read as an exponent letter. Used for the inputs the
// fast reader leaves alone: infinities, NaNs, hexadecimal after a sign, leading tabs, and out-of-range exponents.
double strtodWithDExponent(std::string_view text) {
    std::string copy(text);
    for (char& c : copy) {
        if (c == 'D') c = 'E';
        else if (c == 'd') c = 'e';
    }
    return std::strtod(copy.c_str(), nullptr);
}

// A plain decimal numeral without sign (digits, fraction, exponent; D as exponent letter), read exactly.
double readUnsignedDecimal(std::string_view numeral) {
    char stackBuffer[128];
    std::string heapBuffer;
    char* buf = stackBuffer;
    if (numeral.size() > sizeof stackBuffer) {
        heapBuffer.resize(numeral.size());
        buf = heapBuffer.data();
    }
    for (size_t i = 0; i < numeral.size(); ++i) {
        const char c = numeral[i];
        buf[i] = (c == 'd' || c == 'D') ? 'e' : c;
    }
    double value = 0.0;
    const auto result = std::from_chars(buf, buf + numeral.size(), value, std::chars_format::general);
    // Overflow and underflow leave `value` untouched; strtod gives the infinity or the tiny result.
    if (result.ec == std::errc::result_out_of_range) return strtodWithDExponent(numeral);
    return value;
}

// The decimal step of VAL: the longest prefix strtod would accept, with D/d as exponent letters.
double parseDecimalPrefix(std::string_view text) {
    const size_t n = text.size();
    size_t p = 0;
    bool negative = false;
    if (p < n && (text[p] == '+' || text[p] == '-')) {
        negative = text[p] == '-';
        ++p;
    }
    const size_t start = p;
    size_t digits = 0;
    while (p < n && isDigit(text[p])) ++p, ++digits;
    if (p < n && text[p] == '.') {
        ++p;
        while (p < n && isDigit(text[p])) ++p, ++digits;
    }
    const bool hexAfterSign = p == start + 1 && text[start] == '0' && p < n && (text[p] == 'x' || text[p] == 'X');
    if (digits == 0 || hexAfterSign) return strtodWithDExponent(text);
    if (p < n && (text[p] == 'e' || text[p] == 'E' || text[p] == 'd' || text[p] == 'D')) {
        size_t q = p + 1;
        if (q < n && (text[q] == '+' || text[q] == '-')) ++q;
        if (q < n && isDigit(text[q])) {
            while (q < n && isDigit(text[q])) ++q;
            p = q;
        }
    }
    const double magnitude = readUnsignedDecimal(text.substr(start, p - start));
    return negative ? -magnitude : magnitude;
}

// &H, &O, &B and bare & (octal): digits of the base up to the first other character, wrapping in 64 bits.
double parseAmpersandNumber(std::string_view rest) {
    unsigned base = 8;
    if (!rest.empty()) {
        switch (rest[0]) {
            case 'H': case 'h': base = 16; rest.remove_prefix(1); break;
            case 'O': case 'o': base = 8; rest.remove_prefix(1); break;
            case 'B': case 'b': base = 2; rest.remove_prefix(1); break;
            default: break;
        }
    }
    uint64_t accumulated = 0;
    for (char c : rest) {
        unsigned digit;
        if (isDigit(c)) digit = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
        else break;
        if (digit >= base) break;
        accumulated = accumulated * base + digit;
    }
    return static_cast<double>(static_cast<int64_t>(accumulated));
}

uint64_t magnitude(int64_t v) { return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v); }

// Lowest terms with the sign on the numerator, for a non-zero numerator and denominator. The only results with
// no 64-bit form are a numerator of +2^63 or a denominator of 2^63 (from INT64_MIN); those saturate to INT64_MAX.
void normaliseFraction(int64_t& num, int64_t& den) {
    uint64_t a = magnitude(num);
    uint64_t b = magnitude(den);
    const uint64_t g = std::gcd(a, b);
    if (g > 1) a /= g, b /= g;
    const bool negative = (num < 0) != (den < 0);
    constexpr uint64_t kMax = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    if (negative && a == kMax + 1) {
        num = std::numeric_limits<int64_t>::min();
    } else {
        const int64_t m = static_cast<int64_t>(a > kMax ? kMax : a);
        num = negative ? -m : m;
    }
    den = static_cast<int64_t>(b > kMax ? kMax : b);
}

// Zero denominators print the message and become 0/1; zero numerators become 0/1; others are normalised.
void settleFraction(Reporter& report, int64_t& num, int64_t& den) {
    if (den == 0) {
        printLine(report, kZeroDenominatorMessage);
        num = 0, den = 1;
    } else if (num == 0) {
        den = 1;
    } else {
        normaliseFraction(num, den);
    }
}

// Display treats tiny parts and NaN as zero.
double displayPart(double x) { return (std::isnan(x) || std::fabs(x) < 1e-15) ? 0.0 : x; }

bool equalsIgnoringCase(std::string_view text, std::string_view lowerWord) {
    if (text.size() != lowerWord.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerWord[i]) return false;
    }
    return true;
}

// True when x certainly survives the round trip through its 16-digit text. The shortest text S that reads back
// as x lies in x's rounding interval; when S has at most 16 digits, the 16-digit rounding T of x is at least as
// close to x as S, so T reads back as x too (ties included, by the ties-to-even rule on both sides). Powers of
// two are left out: their rounding interval is narrower below than above.
bool shortestFitsSixteenDigits(double x) {
    const uint64_t bits = std::bit_cast<uint64_t>(x);
    const bool powerOfTwo = (bits & ((uint64_t{1} << 52) - 1)) == 0;
    if (powerOfTwo) return false;
    char buf[kNumberBufferSize];
    const char* end = std::to_chars(buf, buf + sizeof buf, x).ptr;
    const char* p = buf;
    if (*p == '-') ++p;
    while (p < end && (*p == '0' || *p == '.')) ++p;
    int digits = 0;
    int trailingZeros = 0;
    for (; p < end && *p != 'e'; ++p) {
        if (*p == '.') continue;
        ++digits;
        trailingZeros = *p == '0' ? trailingZeros + 1 : 0;
    }
    return digits - trailingZeros <= 16;
}

}  // namespace

void appendNumber(std::string& out, double x) {
    char buf[kNumberBufferSize];
    out.append(buf, formatNumberTo(x, buf));
}

std::string formatNumber(double x) {
    char buf[kNumberBufferSize];
    return std::string(buf, formatNumberTo(x, buf));
}

double parseNumber(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return 0.0;
    text.remove_prefix(first);
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) return 0.0;
    if (text[0] == '&') return parseAmpersandNumber(text.substr(1));
    return parseDecimalPrefix(text);
}

// The helpers of roundTo16DigitsSlow, kept to this file so that its quick path is compiled into it.
namespace {

// The 16-digit rounding of a fraction in the everyday range 1e-7 <= |x| < 2^53, done exactly in integers: with
// x = m * 2^-k, the digits are D = m * 10^s / 2^k rounded half to even (s chosen so that D has 16 digits), and the
// result is the double nearest to D / 10^s, which one division gives exactly while D < 2^53 and s <= 22. False
// when x lies outside that range or D does not fit; the caller then goes through the text.
bool roundFractionTo16Digits(double x, double& result) {
    const double magnitude = std::fabs(x);
    if (!(magnitude >= 1e-7 && magnitude < kTwoPow53)) return false;
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent);  // magnitude = fraction * 2^exponent, fraction in [0.5, 1)
    const auto m = static_cast<uint64_t>(std::ldexp(fraction, 53));
    const int k = 53 - exponent;  // magnitude = m * 2^-k, and k > 0 because x is no whole number
    static constexpr uint64_t kPow10[] = {1ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL, 1000000ULL,
                                          10000000ULL, 100000000ULL, 1000000000ULL, 10000000000ULL,
                                          100000000000ULL, 1000000000000ULL, 10000000000000ULL,
                                          100000000000000ULL, 1000000000000000ULL, 10000000000000000ULL,
                                          100000000000000000ULL, 1000000000000000000ULL,
                                          10000000000000000000ULL};
    static constexpr double kPow10Double[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    using u128 = unsigned __int128;
    // First guess of s from the binary exponent, then corrected until the integer part has 16 digits.
    int s = 15 - static_cast<int>(std::floor((exponent - 1) * 0.30102999566398120));
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (s < 0 || s > 22) return false;
        const u128 scale = s <= 19 ? u128{kPow10[s]} : u128{kPow10[19]} * kPow10[s - 19];
        const u128 n = u128{m} * scale;
        const u128 whole = n >> k;
        if (whole < kPow10[15]) {
            ++s;
            continue;
        }
        if (whole >= kPow10[16]) {
            --s;
            continue;
        }
        const u128 rest = n & ((u128{1} << k) - 1);
        const u128 half = u128{1} << (k - 1);
        uint64_t digits = static_cast<uint64_t>(whole);
        if (rest > half || (rest == half && (digits & 1) != 0)) ++digits;
        if (digits >= static_cast<uint64_t>(kTwoPow53)) return false;
        const double rounded = static_cast<double>(digits) / kPow10Double[s];
        result = x < 0 ? -rounded : rounded;
        return true;
    }
    return false;
}

// The digits of the quick rounding (roundTo16DigitsSlow) from 2^53 on, where hi is an even whole number and
// |lo| <= 1: D is hi, or hi + 1 or hi - 1 when lo passes a half (a halfway lo keeps the even hi). An odd D is no
// double, so D / p is rounded from q = hi / p and the exact remainder D - q * p (hi - q * p from a fused
// multiply-add, plus the odd one): past half the spacing at q the result is q's neighbour. It is never exactly
// half: an odd D over 10^s (s >= 1) would have to be an odd multiple of 5^s of 54 bits, beyond 10^16. False for
// 10^16 and for q a power of two (whose spacing below is half that above).
[[gnu::noinline]] bool roundWideDigits(double hi, double lo, double p, double& magnitude) {
    if (hi >= 1e16) return false;
    const double odd = lo > 0.5 ? 1.0 : lo < -0.5 ? -1.0 : 0.0;
    const double q = hi / p;
    if (odd == 0.0) {
        magnitude = q;
        return true;
    }
    const uint64_t bits = std::bit_cast<uint64_t>(q);
    constexpr uint64_t kMantissa = (uint64_t{1} << 52) - 1;
    if ((bits & kMantissa) == 0) return false;
    const double spacing = std::bit_cast<double>(bits & ~kMantissa) * 0x1p-52;
    const double half = spacing * p * 0.5;
    const double rest = std::fma(-q, p, hi) + odd;
    const uint64_t roundedBits = rest > half ? bits + 1 : rest < -half ? bits - 1 : bits;
    magnitude = std::bit_cast<double>(roundedBits);
    return true;
}

// Every number the quick rounding below leaves: kept out of line, so that the rounding of an everyday fraction
// needs no frame of its own.
[[gnu::noinline]] double roundOutsideEverydayRange(double x) {
    if (std::fabs(x) <= kTwoPow53 && x == std::trunc(x)) return x;
    if (std::isnan(x)) return std::numeric_limits<double>::quiet_NaN();
    if (std::isinf(x)) return x;
    if (double rounded = 0.0; roundFractionTo16Digits(x, rounded)) return rounded;
    if (shortestFitsSixteenDigits(x)) return x;
    // 16 significant digits in exponent form, read back exactly (the largest doubles round up to infinity).
    char buf[kNumberBufferSize];
    const char* end = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 15).ptr;
    const bool negative = buf[0] == '-';
    const double m = readUnsignedDecimal(std::string_view(buf + negative, static_cast<size_t>(end - buf - negative)));
    return negative ? -m : m;
}

// The quick rounding's product |x| * 10^s = hi from 2^53 on, where its 16 digits pass the doubles' whole numbers.
[[gnu::noinline]] double roundWideFraction(double x, double magnitude, double p, double hi) {
    double rounded = 0.0;
    if (!roundWideDigits(hi, std::fma(magnitude, p, -hi), p, rounded)) return roundOutsideEverydayRange(x);
    return std::copysign(rounded, x);
}

// The quick rounding's product hi exactly halfway, as far as it shows, between the whole number r and its
// neighbour: the part of the exact product that hi lost (a fused multiply-add) says on which side of the half
// it lies. From 2^52 on a product exactly halfway has already been rounded to the even neighbour by the
// multiplication, which is the digits' own rule.
[[gnu::noinline]] double roundHalfwayFraction(double x, double magnitude, double p, double hi, double r) {
    const double gap = hi - r;
    const double lo = std::fma(magnitude, p, -hi);
    double digits = r;
    if (gap == 0.5 && lo > 0.0) digits = r + 1.0;
    if (gap == -0.5 && lo < 0.0) digits = r - 1.0;
    if (digits >= kTwoPow53) return roundOutsideEverydayRange(x);
    return std::copysign(digits / p, x);
}

}  // namespace

// The everyday magnitudes from 1e-7 to 1e15 with doubles alone: the product |x| * 10^s, s chosen so that it has
// 16 digits, is rounded to the nearest whole number D, ties to even, and the result is D / 10^s as above. Every
// other case leaves by a call in tail position, so that this path needs no frame.
double roundTo16DigitsSlow(double x) {
    static constexpr double kPow10Double[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr double kTwoPow52 = 4503599627370496.0;
    const double magnitude = std::fabs(x);
    // NaN and the numbers outside the everyday range fail this test.
    if (!(magnitude >= 1e-7 && magnitude < 1e15)) return roundOutsideEverydayRange(x);
    // magnitude lies in [2^(e-1), 2^e); floor((e - 1) * log10(2)) by the integer form (n * 78913) >> 18.
    const int exponent = static_cast<int>((std::bit_cast<uint64_t>(magnitude) >> 52) & 0x7ff) - 1022;
    int s = 15 - (((exponent - 1) * 78913) >> 18);
    if (s > 22) return roundOutsideEverydayRange(x);
    // The guess of s is never too small; one step down gives 16 digits unless the product sits on 10^16.
    double hi = magnitude * kPow10Double[s];
    if (hi > 1e16) hi = magnitude * kPow10Double[--s];
    const double p = kPow10Double[s];
    if (hi >= kTwoPow53) return roundWideFraction(x, magnitude, p, hi);
    // Round hi to the nearest whole number, ties to even (adding and taking away 2^52 does it below 2^52; above,
    // hi is a whole number). The exact product then lies within one half of r, and only a halfway gap needs a
    // closer look. Otherwise r is below 2^53, as hi is.
    const double r = hi < kTwoPow52 ? (hi + kTwoPow52) - kTwoPow52 : hi;
    if (std::fabs(hi - r) == 0.5) [[unlikely]] return roundHalfwayFraction(x, magnitude, p, hi, r);
    return std::copysign(r / p, x);
}

bool storedTextMayDifferAtEdges(double x, double rounded) {
    if (std::isinf(rounded)) return !std::isinf(x);
    // The doubles nearest to a power of ten that print with a lower decimal exponent, found once and filed by
    // their binary exponent (powers of ten lie more than a factor two apart, so each exponent has one at most).
    static const std::array<double, 2048> belowPowerOfTenByExponent = [] {
        std::array<double, 2048> found{};
        for (int e = -323; e <= 308; ++e) {
            const std::string power = "1e" + std::to_string(e);
            const double r = readUnsignedDecimal(power);
            if (formatNumber(r)[0] == '9') found[std::bit_cast<uint64_t>(r) >> 52] = r;
        }
        return found;
    }();
    const double magnitude = std::fabs(rounded);
    return magnitude != 0.0 && belowPowerOfTenByExponent[std::bit_cast<uint64_t>(magnitude) >> 52] == magnitude;
}

void appendComplexText(std::string& out, double re, double im) {
    out += "CPLX:";
    appendNumber(out, re);
    out += ',';
    appendNumber(out, im);
}

std::string complexToText(double re, double im) {
    std::string text;
    appendComplexText(text, re, im);
    return text;
}

bool parseComplexText(std::string_view text, double& re, double& im) {
    if (!text.starts_with("CPLX:")) return false;
    text.remove_prefix(5);
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos) return false;
    re = parseNumber(text.substr(0, comma));
    im = parseNumber(text.substr(comma + 1));
    return true;
}

void appendRationalText(Reporter& report, std::string& out, int64_t& num, int64_t& den) {
    settleFraction(report, num, den);
    char buf[kNumberBufferSize];
    out += "RAT:";
    out.append(buf, std::to_chars(buf, buf + sizeof buf, num).ptr);
    out += '/';
    out.append(buf, std::to_chars(buf, buf + sizeof buf, den).ptr);
}

std::string rationalToText(Reporter& report, int64_t num, int64_t den) {
    std::string text;
    appendRationalText(report, text, num, den);
    return text;
}

bool parseRationalText(Reporter& report, std::string_view text, int64_t& num, int64_t& den) {
    if (!text.starts_with("RAT:")) return false;
    text.remove_prefix(4);
    const size_t slash = text.find('/');
    if (slash == std::string_view::npos) return false;
    num = nearestInt64(parseNumber(text.substr(0, slash)));
    den = nearestInt64(parseNumber(text.substr(slash + 1)));
    settleFraction(report, num, den);
    return true;
}

std::string valueToText(Reporter& report, const Value& value) {
    if (value.isBoolean) return value.number != 0.0 ? "true" : "false";
    if (value.isRational) return rationalToText(report, value.numerator, value.denominator);
    if (value.isComplex) return complexToText(value.number, value.imaginary);
    if (value.isNumber) return formatNumber(value.number);
    return value.text;
}

Value textToValue(Reporter& report, std::string_view text) {
    int64_t num = 0;
    int64_t den = 1;
    if (parseRationalText(report, text, num, den)) return Value::fromRational(num, den);
    double re = 0.0;
    double im = 0.0;
    if (parseComplexText(text, re, im)) return Value::fromComplex(re, im);
    if (equalsIgnoringCase(text, "true")) return Value::fromBoolean(true);
    if (equalsIgnoringCase(text, "false")) return Value::fromBoolean(false);
    return Value::fromNumber(parseNumber(text));
}

std::string complexDisplay(double re, double im) {
    re = displayPart(re);
    im = displayPart(im);
    if (im == 0.0) return formatNumber(re);
    std::string text;
    if (re != 0.0) {
        appendNumber(text, re);
        text += im > 0.0 ? " + " : " - ";
        // After " - " the imaginary term is written with its magnitude.
        if (im < 0.0) im = -im;
    }
    if (im == 1.0) {
        text += 'i';
    } else if (im == -1.0) {
        text += "-i";
    } else {
        appendNumber(text, im);
        text += 'i';
    }
    return text;
}

std::string rationalDisplay(Reporter& report, int64_t num, int64_t den) {
    settleFraction(report, num, den);
    if (den == 1) return std::to_string(num);
    return std::to_string(num) + "/" + std::to_string(den);
}

std::string displayText(Reporter& report, const Value& value) {
    if (value.isBoolean) return value.number != 0.0 ? "true" : "false";
    if (value.isRational) return rationalDisplay(report, value.numerator, value.denominator);
    if (value.isComplex) return complexDisplay(value.number, value.imaginary);
    if (value.isNumber) return formatNumber(value.number);
    return value.text;
}

bool isTruthy(const Value& value) { return value.isNumber ? value.number != 0.0 : !value.text.empty(); }

}  // namespace tarnwick
