// The expression evaluator: the hottest code of the interpreter. Names are resolved once per node and cached
// there; operators dispatch on the node's enum with a fast path for two plain numbers.
#include "eval/evaluator.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "console/console_services.h"
#include "eval/builtins.h"
#include "eval/call_targets.h"
#include "numeric/complex.h"
#include "numeric/rational.h"
#include "runtime/interpreter.h"
#include "runtime/value_text.h"
#include "runtime/variable_store.h"

namespace tarnwick {

namespace {

struct NamedConstant {
    std::string_view name;
    double value;
};

// Built-in constant names, compared in lower case, so PI, Pi and pi are all the same constant.
const NamedConstant kConstants[] = {
    {"pi", 3.141592653589793},
    {"tau", 6.283185307179586},
    {"euler", 2.718281828459045},
    {"epsilon", 2.220446049250313e-16},
    {"null", 0.0},
    {"inf", std::numeric_limits<double>::infinity()},
    {"nan", std::numeric_limits<double>::quiet_NaN()},
};

// These names read like variables but always give the built-in function's value (rnd is RND(1)).
const std::string_view kBuiltinValueNames[] = {"date$", "time$", "timer", "rnd"};

std::string_view trimSpaces(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

std::string lowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

void resolveName(Interpreter& interp, const ExprNode& node) {
    const std::string_view name = trimSpaces(node.name);
    const std::string lower = lowerCase(name);
    for (const NamedConstant& constant : kConstants) {
        if (lower == constant.name) {
            node.constantValue = constant.value;
            node.resolution = NameResolution::Constant;
            return;
        }
    }
    for (std::string_view builtinName : kBuiltinValueNames) {
        if (lower != builtinName) continue;
        if (const BuiltinEntry* entry = findBuiltin(lower)) {
            node.builtin = entry;
            node.resolution = NameResolution::BuiltinValue;
            return;
        }
    }
    node.slot = variableId(interp, name);
    node.resolution = NameResolution::Variable;
}

Value evaluateName(Interpreter& interp, const ExprNode& node) {
    if (node.resolution == NameResolution::Unresolved) resolveName(interp, node);
    switch (node.resolution) {
        case NameResolution::Variable:
            return readVariable(interp, node.slot);
        case NameResolution::Constant:
            return Value::fromNumber(node.constantValue);
        case NameResolution::BuiltinValue: {
            CallContext call{interp, node, {nullptr, nullptr, nullptr}, 0};
            return node.builtin->function(call);
        }
        default:
            return Value{};
    }
}

void resolveCall(Interpreter& interp, const ExprNode& node) {
    if (node.args.empty() && node.name == "len") {
        node.resolution = NameResolution::EmptyLen;
    } else if (const BuiltinEntry* entry = findBuiltin(node.name)) {
        node.builtin = entry;
        node.resolution = NameResolution::Builtin;
    } else if (const int function = findUserFunction(interp, node.name); function >= 0) {
        node.slot = function;
        node.resolution = NameResolution::UserFunction;
    } else {
        node.resolution = NameResolution::NotAFunction;
    }
}

Value evaluateCall(Interpreter& interp, const ExprNode& node) {
    // The first three arguments are evaluated once before the name is looked at, whatever it turns out to be.
    const int argCount = static_cast<int>(node.args.size());
    Value first[3];
    const Value* arg[3] = {nullptr, nullptr, nullptr};
    for (int i = 0; i < argCount && i < 3; ++i) {
        first[i] = evaluate(interp, node.args[static_cast<std::size_t>(i)].get());
        arg[i] = &first[i];
    }
    if (node.resolution == NameResolution::Unresolved) resolveCall(interp, node);
    switch (node.resolution) {
        case NameResolution::EmptyLen:
            return Value{};
        case NameResolution::Builtin: {
            CallContext call{interp, node, {arg[0], arg[1], arg[2]}, argCount};
            return node.builtin->function(call);
        }
        case NameResolution::UserFunction:
            return callUserFunction(interp, node.slot, node);
        default: {
            Value element;
            if (readArrayElement(interp, node, arg[0], arg[1], element)) return element;
            printLine(interp, "Unknown function or array: " + node.name);
            return Value{};
        }
    }
}

// NOT, AND and OR: a string is true when it holds a character other than a space.
bool logicalTruth(const Value& v) {
    if (v.isNumber) return v.number != 0.0;
    return v.text.find_first_not_of(' ') != std::string::npos;
}

// XOR: a string is true when it is not empty (spaces count).
bool xorTruth(const Value& v) { return v.isNumber ? v.number != 0.0 : !v.text.empty(); }

// The integer operands of \ and MOD: nearest integer, ties to even, saturated to 32 bits; NaN counts as 0.
int64_t integerOperand(double x) {
    if (std::isnan(x)) return 0;
    const double r = std::nearbyint(x);
    if (r >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (r <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int64_t>(r);
}

Value typeMismatch(Interpreter& interp, std::string_view message) {
    printLine(interp, message);
    haltRun(interp);
    return Value{};
}

// Concatenation reuses the left operand's buffer.
Value concatenate(Value left, const Value& right) {
    left.text += right.text;
    return left;
}

// The plain rules on numbers, strings and booleans (complex and rational values take part by their number).
// Both operands are owned here so that string results can reuse their buffers.
Value applyPlainOperator(Interpreter& interp, BinaryOperator op, Value&& left, Value&& right) {
    const double a = left.number;
    const double b = right.number;
    switch (op) {
        case BinaryOperator::Concat:
            if (left.isString() && right.isString()) return concatenate(std::move(left), right);
            return typeMismatch(interp, "Type mismatch: '&' operator requires string operands");
        case BinaryOperator::Add:
            if (left.isNumber && right.isNumber) return Value::fromNumber(a + b);
            if (left.isString() && right.isString()) return concatenate(std::move(left), right);
            return typeMismatch(interp, "Type mismatch: cannot mix number and string with '+'");
        case BinaryOperator::Subtract:
            return Value::fromNumber(a - b);
        case BinaryOperator::Multiply:
            return Value::fromNumber(a * b);
        case BinaryOperator::Divide:
            return Value::fromNumber(b == 0.0 ? 0.0 : a / b);
        case BinaryOperator::Power:
            return Value::fromNumber(std::pow(a, b));
        case BinaryOperator::IntegerDivide:
        case BinaryOperator::Mod: {
            // 64-bit arithmetic on 32-bit operands: even -2^31 \ -1 cannot overflow.
            const int64_t x = integerOperand(a);
            const int64_t y = integerOperand(b);
            if (y == 0) {
                printLine(interp, op == BinaryOperator::Mod ? "Division by zero in MOD" : "Division by zero in \\");
                return Value{};
            }
            const int64_t quotient = x / y;
            const int64_t r = op == BinaryOperator::Mod ? x - y * quotient : quotient;
            return Value::fromNumber(static_cast<double>(r));
        }
        case BinaryOperator::Less:
            return Value::fromBoolean(a < b);
        case BinaryOperator::Greater:
            return Value::fromBoolean(a > b);
        case BinaryOperator::LessEqual:
            return Value::fromBoolean(a <= b);
        case BinaryOperator::GreaterEqual:
            return Value::fromBoolean(a >= b);
        case BinaryOperator::Equal:
        case BinaryOperator::NotEqual: {
            // Mixed or string operands compare texts, and a number's text is empty: 5 = "" is true.
            const bool same = (left.isNumber && right.isNumber) ? a == b : left.text == right.text;
            return Value::fromBoolean(op == BinaryOperator::Equal ? same : !same);
        }
        case BinaryOperator::And:
            return Value::fromBoolean(logicalTruth(left) && logicalTruth(right));
        case BinaryOperator::Or:
            return Value::fromBoolean(logicalTruth(left) || logicalTruth(right));
        case BinaryOperator::Xor:
            return Value::fromBoolean(xorTruth(left) != xorTruth(right));
        case BinaryOperator::Not:
            break;
    }
    return Value{};
}

Value evaluateOperator(Interpreter& interp, const ExprNode& node) {
    if (node.op == BinaryOperator::Not) {
        return Value::fromBoolean(!logicalTruth(evaluate(interp, node.right.get())));
    }
    // Both operands are always evaluated, left first: there is no short-circuit.
    Value left = evaluate(interp, node.left.get());
    Value right = evaluate(interp, node.right.get());
    const uint8_t special = left.isComplex | left.isRational | right.isComplex | right.isRational;
    if (special == 0 && (left.isNumber & right.isNumber) != 0) {
        // The common case of two plain numbers (or booleans), without the string and mixed-type checks.
        const double a = left.number;
        const double b = right.number;
        switch (node.op) {
            case BinaryOperator::Add: return Value::fromNumber(a + b);
            case BinaryOperator::Subtract: return Value::fromNumber(a - b);
            case BinaryOperator::Multiply: return Value::fromNumber(a * b);
            case BinaryOperator::Less: return Value::fromBoolean(a < b);
            case BinaryOperator::Greater: return Value::fromBoolean(a > b);
            case BinaryOperator::LessEqual: return Value::fromBoolean(a <= b);
            case BinaryOperator::GreaterEqual: return Value::fromBoolean(a >= b);
            case BinaryOperator::Equal: return Value::fromBoolean(a == b);
            case BinaryOperator::NotEqual: return Value::fromBoolean(a != b);
            default: break;
        }
    }
    if (special != 0) {
        Value result;
        // A complex operand takes precedence over a rational one.
        if (left.isComplex | right.isComplex) {
            if (applyComplexOperator(interp, node.op, left, right, result)) return result;
        } else if (applyRationalOperator(interp, node.op, left, right, result)) {
            return result;
        }
    }
    return applyPlainOperator(interp, node.op, std::move(left), std::move(right));
}

}  // namespace

Value evaluate(Interpreter& interp, const ExprNode* node) {
    if (!node) return Value{};
    switch (node->kind) {
        case ExprKind::NumberLiteral:
            return Value::fromNumber(node->number);
        case ExprKind::StringLiteral:
            return Value::fromText(node->text);
        case ExprKind::Variable:
            return evaluateName(interp, *node);
        case ExprKind::BinaryOp:
            return evaluateOperator(interp, *node);
        case ExprKind::CallOrIndex:
            return evaluateCall(interp, *node);
        case ExprKind::BoolLiteral:
            return Value::fromBoolean(node->boolValue);
        case ExprKind::ImaginaryLiteral:
            return Value::fromComplex(0.0, node->number);
        case ExprKind::RationalLiteral:
            return Value::fromRational(node->numerator, node->denominator);
    }
    return Value{};
}

bool isTrue(Interpreter& interp, const ExprNode* node) { return isTruthy(evaluate(interp, node)); }

}  // namespace tarnwick
