// The text forms of values: how numbers print, how VAL reads text, and the stored forms of every kind
// ("true"/"false", "CPLX:re,im", "RAT:num/den") that variables, arguments and dictionaries keep.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/value.h"

namespace tarnwick {

struct Reporter;

// "%.16g" text with a trailing "." dropped; NaN of either sign is "nan".
std::string formatNumber(double x);
// Appends the formatNumber text without a temporary string.
void appendNumber(std::string& out, double x);
// The VAL rules: &H/&O/&B with wrap-around, "0x" gives 0, D exponents, inf/nan, trailing text ignored.
double parseNumber(std::string_view text);
// The value a number keeps once stored as text: rounded to 16 significant digits (what
// parseNumber(formatNumber(x)) gives), computed without going through text.
double roundTo16DigitsSlow(double x);
inline double roundTo16Digits(double x) {
    // Whole numbers up to 2^53 have at most 16 digits: the common case of counters and indices.
    constexpr double kTwoPow53 = 9007199254740992.0;
    if (x >= -kTwoPow53 && x <= kTwoPow53 && x == static_cast<double>(static_cast<int64_t>(x))) return x;
    return roundTo16DigitsSlow(x);
}
// Whether formatNumber(rounded), for rounded = roundTo16Digits(x), can differ from formatNumber(x). Almost never:
// only when x rounds up to infinity, or when x's text is a power of ten whose nearest double lies below it and
// prints as 9.999999999999999e... (1e-307 is one). Whoever keeps the number in place of the text must keep the
// text in these cases.
bool storedTextMayDifferAtEdges(double x, double rounded);
inline bool storedTextMayDiffer(double x, double rounded) {
    // Every power of ten from 1e-10 to 1e22 prints as itself: the everyday numbers need no look at the table.
    const double magnitude = rounded < 0 ? -rounded : rounded;
    if (magnitude >= 1e-10 && magnitude < 1e22) return false;
    return storedTextMayDifferAtEdges(x, rounded);
}

// Stored form of a value (assignment, argument passing, dictionary stores).
std::string valueToText(Reporter& report, const Value& value);
// Decoded value of the stored text of a numeric-typed variable.
Value textToValue(Reporter& report, std::string_view text);

std::string complexToText(double re, double im);
// Appends the complexToText form without a temporary string.
void appendComplexText(std::string& out, double re, double im);
bool parseComplexText(std::string_view text, double& re, double& im);
// These report "Division by zero in rational number (denominator = 0)" for a zero denominator and use 0/1.
std::string rationalToText(Reporter& report, int64_t num, int64_t den);
bool parseRationalText(Reporter& report, std::string_view text, int64_t& num, int64_t& den);
// Appends the rationalToText form without a temporary string; num and den become the normalised parts written.
void appendRationalText(Reporter& report, std::string& out, int64_t& num, int64_t& den);

// What PRINT shows.
std::string complexDisplay(double re, double im);
std::string rationalDisplay(Reporter& report, int64_t num, int64_t den);
// boolean "true"/"false", rational, complex, number, or the text itself.
std::string displayText(Reporter& report, const Value& value);

// Truth of a value for IF, WHILE, DO and IIF: non-zero number, or a non-empty string.
bool isTruthy(const Value& value);

}  // namespace tarnwick
