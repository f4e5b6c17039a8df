// The numeric built-ins: mathematical functions with their domain messages, rounding, MIN/MAX/SUM/AVG,
// RND, IIF, and the table that joins them with the clock and keyboard functions.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "eval/builtins.h"
#include "eval/keyboard_functions.h"
#include "eval/random.h"
#include "eval/time_functions.h"
#include "exec/interpreter.h"
#include "runtime/value_text.h"
#include "runtime/arrays.h"
#include "runtime/reporter.h"

namespace tarnwick {

namespace {

// Every rule below sees plain numbers: a complex argument gives its real part, a rational its quotient,
// a boolean 1 or 0 and a string 0, which is what `number` already holds.
using UnaryRule = double (*)(Interpreter&, double);
using BinaryRule = double (*)(Interpreter&, double, double);

// A call that lacks a required argument gives the number 0 without running the rule (or printing).
template <UnaryRule Rule>
Value unary(CallContext& call) {
    if (call.arg[0] == nullptr) return Value{};
    return Value::fromNumber(Rule(call.interp, call.arg[0]->number));
}

template <BinaryRule Rule>
Value binary(CallContext& call) {
    if (call.arg[0] == nullptr || call.arg[1] == nullptr) return Value{};
    return Value::fromNumber(Rule(call.interp, call.arg[0]->number, call.arg[1]->number));
}

// Whole-number results never carry a negative zero: FIX(-0.5) or ROUND(-0.2) would otherwise print "-0".
double wholeNumber(double x) { return x + 0.0; }

double fix(double x) { return wholeNumber(std::trunc(x)); }

double sign(double x) { return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0); }

double absRule(Interpreter&, double x) { return std::fabs(x); }
double sgnRule(Interpreter&, double x) { return sign(x); }

double sqrRule(Interpreter& interp, double x) {
    if (x < 0 || std::isnan(x)) {
        printLine(interp.report, "Domain error in SQR/SQRT (negative argument)");
        return 0.0;
    }
    return std::sqrt(x);
}

// floor, kept as a double: INT(1e300) is 1e300, with no integer range in between.
double intRule(Interpreter&, double x) { return wholeNumber(std::floor(x)); }

double ceilRule(Interpreter&, double x) {
    double f = std::floor(x);
    return wholeNumber(f < x ? f + 1.0 : f);
}

double fixRule(Interpreter&, double x) { return fix(x); }
// x - trunc(x) rather than x - FIX(x): FIX turns -0 into +0, and -0 - +0 would leave FRAC(-0) at -0.
double fracRule(Interpreter&, double x) { return x - std::trunc(x); }

double remainderRule(Interpreter& interp, double x, double y) {
    if (y == 0) {
        printLine(interp.report, "Division by zero in REMAINDER");
        return std::nan("");
    }
    // One rounding for x - y*FIX(x/y), so the result keeps the sign of x as fmod's does.
    return std::fma(-y, std::trunc(x / y), x);
}

// Half away from zero; digits <= 0 rounds to a whole number. The digit count follows the floor rule but
// stays a double, so no value of it can overflow an integer.
double roundRule(double x, double digits) {
    // std::round is exactly "add half away from zero and truncate" without rounding the sum: adding 0.5 first
    // turns 0.49999999999999994 into 1 and every odd whole number between 2^52 and 2^53 into its even
    // neighbour.
    if (!(digits > 0)) return wholeNumber(std::round(x));
    double s = sign(x);
    double p = std::pow(10.0, digits);
    double scaled = std::fma(x, p, s * 0.5);
    // With more digits than a double can scale to, x has nothing left to round: give it back unchanged
    // rather than the inf/inf = NaN the scaling would produce.
    if (!std::isfinite(scaled) && std::isfinite(x)) return x;
    return fix(scaled) / p;
}

Value roundFunction(CallContext& call) {
    if (call.arg[0] == nullptr) return Value{};
    double digits = call.arg[1] ? std::floor(call.arg[1]->number) : 0.0;
    return Value::fromNumber(roundRule(call.arg[0]->number, digits));
}

double sinRule(Interpreter&, double x) { return std::sin(x); }
double cosRule(Interpreter&, double x) { return std::cos(x); }
double tanRule(Interpreter&, double x) { return std::tan(x); }

double asinRule(Interpreter& interp, double x) {
    if (std::fabs(x) > 1) {
        printLine(interp.report, "Domain error in ASIN (must be between -1 and 1)");
        return std::nan("");
    }
    return std::asin(x);
}

double acosRule(Interpreter& interp, double x) {
    if (std::fabs(x) > 1) {
        printLine(interp.report, "Domain error in ACOS (must be between -1 and 1)");
        return std::nan("");
    }
    return std::acos(x);
}

double atnRule(Interpreter&, double x) { return std::atan(x); }
// ATAN2(y, x): the angle of the point (x, y).
double atan2Rule(Interpreter&, double y, double x) { return std::atan2(y, x); }
double expRule(Interpreter&, double x) { return std::exp(x); }

// "not > 0" rather than "<= 0" so that NaN is refused too.
bool logArgumentValid(Interpreter& interp, double x) {
    if (x > 0) return true;
    printLine(interp.report, "Domain error in LOG/LN (argument must be > 0)");
    return false;
}

// LOG(x) is the natural logarithm; LOG(x, b) the logarithm to base b.
Value logFunction(CallContext& call) {
    if (call.arg[0] == nullptr) return Value{};
    double x = call.arg[0]->number;
    if (!logArgumentValid(call.interp, x)) return Value::fromNumber(std::nan(""));
    if (call.arg[1] == nullptr) return Value::fromNumber(std::log(x));
    double base = call.arg[1]->number;
    if (base <= 0 || base == 1) {
        printLine(call.interp.report, "Domain error in LOG base (must be > 0 and <> 1)");
        return Value::fromNumber(std::nan(""));
    }
    return Value::fromNumber(std::log(x) / std::log(base));
}

// The library's log10 is exact at powers of ten, where ln(x) times log10(e) is not:
// that product gives 14.999999999999998 for 1e15, and INT(LOG10(n)) + 1 would miscount digits.
double log10Rule(Interpreter& interp, double x) {
    if (!(x > 0)) {
        printLine(interp.report, "Domain error in LOG10 (argument must be > 0)");
        return std::nan("");
    }
    return std::log10(x);
}

// The library's hyperbolic functions rather than the textbook exp formulas: these keep every digit for small
// arguments (the formulas cancel, so SINH(1e-10) would be wrong from the eighth digit) and stay finite for
// SINH/COSH near 710, where exp alone overflows. TANH is exactly +-1 beyond +-20 and NaN for NaN.
double sinhRule(Interpreter&, double x) { return std::sinh(x); }
double coshRule(Interpreter&, double x) { return std::cosh(x); }
double tanhRule(Interpreter&, double x) { return std::tanh(x); }

// ISNAN is 1 for a NaN argument, as ISINF is 1 for an infinite one: what a script testing for NaN expects.
double isnanRule(Interpreter&, double x) { return std::isnan(x) ? 1.0 : 0.0; }
double isinfRule(Interpreter&, double x) { return std::fabs(x) > DBL_MAX ? 1.0 : 0.0; }

// RND(x): a negative x first reseeds the generator, so RND(-n) starts the same sequence every time.
Value rndFunction(CallContext& call) {
    if (call.arg[0] != nullptr && call.arg[0]->number < 0) seedRandom(call.interp, call.arg[0]->number);
    return Value::fromNumber(nextRandom(call.interp));
}

enum class Reduction { Min, Max, Sum, Avg };

// Folds numbers in order. MIN keeps r unless v >= r (MAX: unless v <= r), so a NaN replaces r and the
// next value replaces the NaN.
struct Reducer {
    Reduction kind;
    double result = 0.0;
    size_t count = 0;

    void add(double v) {
        switch (kind) {
            case Reduction::Min:
                if (count == 0 || !(v >= result)) result = v;
                break;
            case Reduction::Max:
                if (count == 0 || !(v <= result)) result = v;
                break;
            case Reduction::Sum:
            case Reduction::Avg:
                result += v;
                break;
        }
        ++count;
    }
    double finish() const {
        if (count == 0) return 0.0;
        return kind == Reduction::Avg ? result / static_cast<double>(count) : result;
    }
};

// MIN(a()), SUM(a()), ...: the folding over a numeric array named by the single string argument, in
// storage order. A missing, string or empty array gives 0.
double reduceNamedArray(Interpreter& interp, std::string_view name, Reduction kind) {
    const ArrayObject* array = findArray(interp.arrays, name);
    if (array == nullptr || array->isString) return 0.0;
    Reducer reducer{kind};
    for (double element : array->numbers) reducer.add(element);
    return reducer.finish();
}

// Every argument is evaluated again, in order: the pre-evaluated first three are not reused.
Value reduce(CallContext& call, Reduction kind) {
    if (call.argCount == 1 && call.arg[0] != nullptr && call.arg[0]->isString())
        return Value::fromNumber(reduceNamedArray(call.interp, call.arg[0]->text, kind));
    Reducer reducer{kind};
    for (int i = 0; i < call.argCount; ++i) reducer.add(evaluateArgument(call, i).number);
    return Value::fromNumber(reducer.finish());
}

Value minFunction(CallContext& call) { return reduce(call, Reduction::Min); }
Value maxFunction(CallContext& call) { return reduce(call, Reduction::Max); }
Value sumFunction(CallContext& call) { return reduce(call, Reduction::Sum); }
Value avgFunction(CallContext& call) { return reduce(call, Reduction::Avg); }

// IIF(c, t, f): the condition and the chosen part are evaluated again after the pre-evaluation, so side
// effects of the chosen part (a FUNCTION that prints) happen twice and those of the other part once.
Value iifFunction(CallContext& call) {
    if (call.argCount < 3) {
        printLine(call.interp.report, "IIF requires 3 arguments: iif(condition, true_part, false_part)");
        return Value{};
    }
    const bool condition = isTruthy(evaluateArgument(call, 0));
    return evaluateArgument(call, condition ? 1 : 2);
}

constexpr BuiltinEntry kNumericBuiltins[] = {
    {"rnd", rndFunction},
    {"abs", unary<absRule>},
    {"sgn", unary<sgnRule>},
    {"sqr", unary<sqrRule>},
    {"sqrt", unary<sqrRule>},
    {"int", unary<intRule>},
    {"floor", unary<intRule>},
    {"ceil", unary<ceilRule>},
    {"fix", unary<fixRule>},
    {"frac", unary<fracRule>},
    {"remainder", binary<remainderRule>},
    {"round", roundFunction},
    {"min", minFunction},
    {"max", maxFunction},
    {"sin", unary<sinRule>},
    {"cos", unary<cosRule>},
    {"tan", unary<tanRule>},
    {"asin", unary<asinRule>},
    {"acos", unary<acosRule>},
    {"atn", unary<atnRule>},
    {"atan", unary<atnRule>},
    {"atan2", binary<atan2Rule>},
    {"exp", unary<expRule>},
    {"log10", unary<log10Rule>},
    {"log", logFunction},
    {"ln", logFunction},
    {"sinh", unary<sinhRule>},
    {"cosh", unary<coshRule>},
    {"tanh", unary<tanhRule>},
    {"isnan", unary<isnanRule>},
    {"isinf", unary<isinfRule>},
    {"date$", dateFunction},
    {"time$", timeFunction},
    {"timer", timerFunction},
    {"sum", sumFunction},
    {"avg", avgFunction},
    {"iif", iifFunction},
    {"inkey$", inkeyFunction},
    {"inkey", inkeyFunction},
};

}  // namespace

std::span<const BuiltinEntry> numericBuiltins() { return kNumericBuiltins; }

}  // namespace tarnwick
