// The operator rules: integer operands, the plain-number rule of every operator, truth of values, and the
// general rule with its messages.
#include "vm/operators.h"

#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/reporter.h"
#include "eval/complex_rational_operators.h"
#include "eval/text_limit.h"
#include "exec/interpreter.h"

namespace tarnwick {

bool logicalTruth(const Value& v) {
    if (v.isNumber) return v.number != 0.0;
    return v.text.find_first_not_of(' ') != std::string::npos;
}

bool xorTruth(const Value& v) { return v.isNumber ? v.number != 0.0 : !v.text.empty(); }

namespace {

Value typeMismatch(Interpreter& interp, std::string_view message) {
    printLine(interp.report, message);
    haltRun(interp);
    return Value{};
}


// The plain rules on numbers, texts and booleans (complex and rational values take part by their number).
Value applyPlainOperator(Interpreter& interp, BinaryOperator op, Value&& left, Value&& right) {
    switch (op) {
        case BinaryOperator::Concat:
            if (left.isString() && right.isString()) {
                joinTexts(interp, op, left, right);
                return std::move(left);
            }
            return typeMismatch(interp, "Type mismatch: '&' operator requires string operands");
        case BinaryOperator::Add:
            if (left.isString() && right.isString()) {
                joinTexts(interp, op, left, right);
                return std::move(left);
            }
            if (!left.isNumber || !right.isNumber)
                return typeMismatch(interp, "Type mismatch: cannot mix number and string with '+'");
            break;
        case BinaryOperator::IntegerDivide:
        case BinaryOperator::Mod: {
            double out = 0.0;
            if (integerDivisionRule(op, left.number, right.number, out)) return Value::fromNumber(out);
            printLine(interp.report, op == BinaryOperator::Mod ? "Division by zero in MOD" : "Division by zero in \\");
            return Value{};
        }
        case BinaryOperator::Equal:
        case BinaryOperator::NotEqual: {
            // Mixed or text operands compare texts, and a number's text is empty: 5 = "" is true.
            const bool same = (left.isNumber && right.isNumber) ? left.number == right.number : left.text == right.text;
            return Value::fromBoolean(op == BinaryOperator::Equal ? same : !same);
        }
        case BinaryOperator::And:
            return Value::fromBoolean(logicalTruth(left) && logicalTruth(right));
        case BinaryOperator::Or:
            return Value::fromBoolean(logicalTruth(left) || logicalTruth(right));
        case BinaryOperator::Xor:
            return Value::fromBoolean(xorTruth(left) != xorTruth(right));
        case BinaryOperator::Not:
            return Value{};
        default:
            break;
    }
    // The arithmetic operators and the orderings take the numbers of their operands, whatever their kind.
    double out = 0.0;
    bool isBoolean = false;
    plainOperatorRule(op, left.number, right.number, out, isBoolean);
    return isBoolean ? Value::fromBoolean(out != 0.0) : Value::fromNumber(out);
}

}  // namespace

// Concatenation reuses the left operand's buffer. A doubling text would reach any size in a few dozen
// steps, so the result is held to the text limit.
void joinTexts(Interpreter& interp, BinaryOperator op, Value& left, const Value& right) {
    if (!grownTextFits(interp, left.text.size(), right.text.size(), op == BinaryOperator::Add ? "+" : "&")) {
        left = Value::fromText("");
        return;
    }
    left.text += right.text;
}

Value applyOperator(Interpreter& interp, BinaryOperator op, Value&& left, Value&& right) {
    if ((left.isComplex | left.isRational | right.isComplex | right.isRational) != 0) {
        Value result;
        // A complex operand takes precedence over a rational one.
        if (left.isComplex | right.isComplex) {
            if (applyComplexOperator(interp, op, left, right, result)) return result;
        } else if (applyRationalOperator(interp, op, left, right, result)) {
            return result;
        }
    }
    return applyPlainOperator(interp, op, std::move(left), std::move(right));
}

}  // namespace tarnwick
