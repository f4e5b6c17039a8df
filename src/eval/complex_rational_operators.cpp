// Complex and rational operands: the complex rule compares within a tolerance; the rational rule turns a plain
// operand into its nearest fraction and works exactly, leaving the fractions only when a result outgrows 64 bits.
#include "eval/complex_rational_operators.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "eval/numeric_values.h"
#include "exec/interpreter.h"
#include "runtime/integer_conversions.h"
#include "runtime/numeric_messages.h"

namespace tarnwick {

namespace {

// = gives `equal`, <> its negation.
Value booleanFor(BinaryOperator op, bool equal) {
    return Value::fromBoolean(op == BinaryOperator::Equal ? equal : !equal);
}

bool isRationalOperator(BinaryOperator op) {
    switch (op) {
        case BinaryOperator::Add:
        case BinaryOperator::Subtract:
        case BinaryOperator::Multiply:
        case BinaryOperator::Divide:
        case BinaryOperator::Power:
        case BinaryOperator::Equal:
        case BinaryOperator::NotEqual:
        case BinaryOperator::Less:
        case BinaryOperator::Greater:
        case BinaryOperator::LessEqual:
        case BinaryOperator::GreaterEqual:
            return true;
        default:
            return false;
    }
}

// The exponent as an integer. Every double of 2^63 or more is even, so a saturated exponent keeps that parity:
// (-1)^1e300 is 1, not the -1 of the odd 2^63 - 1.
int64_t wholeExponent(double e) {
    constexpr int64_t kLargestEven = std::numeric_limits<int64_t>::max() - 1;
    if (std::fabs(e) < 0x1p63) return nearestNegatableInt64(e);
    return e > 0 ? kLargestEven : -kLargestEven;
}

}  // namespace

bool applyComplexOperator(Interpreter& interp, BinaryOperator op, const Value& left, const Value& right,
                          Value& result) {
    const ComplexParts a = complexOf(left);
    const ComplexParts b = complexOf(right);
    ComplexParts parts;
    bool isBoolean = false;
    if (complexOperatorRule(op, a, b, parts, isBoolean)) {
        result = isBoolean ? Value::fromBoolean(parts.re != 0.0) : complexValue(parts);
        return true;
    }
    NumericFaults faults = 0;
    switch (op) {
        case BinaryOperator::Divide:
            result = complexValue(complexDivide(a, b, faults));
            reportNumericFaults(interp.report, faults);
            return true;
        case BinaryOperator::Power:
            result = complexValue(complexPower(a, b));
            return true;
        default:
            return false;
    }
}

bool applyRationalOperator(Interpreter& interp, BinaryOperator op, const Value& left, const Value& right,
                           Value& result) {
    if (!isRationalOperator(op)) return false;
    const bool exponentCase = op == BinaryOperator::Power;
    // Only whole exponents stay exact; a fractional one takes the real power.
    if (exponentCase && !(right.number == std::trunc(right.number))) return false;
    const RationalResult l = left.isRational ? RationalResult{Fraction{left.numerator, left.denominator}}
                                             : rationalFromDouble(left.number);
    const RationalResult r = right.isRational ? RationalResult{Fraction{right.numerator, right.denominator}}
                                              : rationalFromDouble(right.number);
    // A NaN, an infinity or a number beyond 64 bits has no fraction; the plain rules give the honest result.
    if (!l.exact || (!r.exact && !exponentCase)) return false;
    const Fraction a = l.fraction;
    const Fraction c = r.fraction;
    NumericFaults faults = 0;
    switch (op) {
        case BinaryOperator::Add: result = rationalValue(rationalAdd(a, c, faults)); break;
        case BinaryOperator::Subtract: result = rationalValue(rationalSub(a, c, faults)); break;
        case BinaryOperator::Multiply: result = rationalValue(rationalMul(a, c, faults)); break;
        case BinaryOperator::Divide: result = rationalValue(rationalDiv(a, c, faults)); break;
        case BinaryOperator::Power:
            result = rationalValue(rationalPow(a, wholeExponent(right.number), faults));
            break;
        case BinaryOperator::Equal:
        case BinaryOperator::NotEqual:
            result = booleanFor(op, a.num == c.num && a.den == c.den);
            break;
        case BinaryOperator::Less:
        case BinaryOperator::Greater:
        case BinaryOperator::LessEqual:
        case BinaryOperator::GreaterEqual: {
            // The cross products in double arithmetic, as the comparison is defined.
            const double lhs = static_cast<double>(a.num) * static_cast<double>(c.den);
            const double rhs = static_cast<double>(c.num) * static_cast<double>(a.den);
            bool truth = false;
            if (op == BinaryOperator::Less) truth = lhs < rhs;
            if (op == BinaryOperator::Greater) truth = lhs > rhs;
            if (op == BinaryOperator::LessEqual) truth = lhs <= rhs;
            if (op == BinaryOperator::GreaterEqual) truth = lhs >= rhs;
            result = Value::fromBoolean(truth);
            break;
        }
        default:
            break;
    }
    reportNumericFaults(interp.report, faults);
    return true;
}

}  // namespace tarnwick
