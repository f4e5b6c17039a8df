// The expression evaluator: the hottest code of the interpreter. Names are resolved once per node and cached
// there; operators dispatch on the node's enum with a fast path for two plain numbers.
#include "eval/evaluator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "eval/builtins.h"
#include "eval/call_targets.h"
#include "eval/complex_rational_operators.h"
#include "eval/text_limit.h"
#include "exec/exec_support.h"
#include "exec/interpreter.h"
#include "runtime/arrays.h"
#include "runtime/integer_conversions.h"
#include "runtime/reporter.h"
#include "runtime/text_folding.h"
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

void resolveName(Interpreter& interp, const ExprNode& node) {
    const std::string_view name = trimBlanks(node.name);
    const std::string lower = lowerAscii(name);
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
    node.slot = variableId(interp.variables, name);
    node.resolution = NameResolution::Variable;
}

Value evaluateName(Interpreter& interp, const ExprNode& node) {
    if (node.resolution == NameResolution::Unresolved) resolveName(interp, node);
    switch (node.resolution) {
        case NameResolution::Variable:
            return readVariable(interp.variables, interp.report, node.slot);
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

bool cannotRunUserCodeIn(const ExprNode* node);

// The string built-ins read nothing but their arguments and evaluate none again.
bool isStringBuiltin(const BuiltinEntry* entry) {
    const std::span<const BuiltinEntry> table = stringBuiltins();
    return std::any_of(table.begin(), table.end(), [entry](const BuiltinEntry& e) { return &e == entry; });
}

bool mayLendArguments(const ExprNode& node) {
    if (node.resolution != NameResolution::Builtin || !isStringBuiltin(node.builtin)) return false;
    return std::all_of(node.args.begin(), node.args.end(), [](const auto& arg) { return cannotRunUserCodeIn(arg.get()); });
}

// A string built-in over a string variable, such as MID$(s$, i, 1) in a loop, reads the variable's text in place
// instead of copying it. The other arguments run no user code, so the variable cannot change between its
// place in the argument order and the call, and the built-in reads nothing else while the text is lent to it.
Value callLendingArguments(Interpreter& interp, const ExprNode& node) {
    const int argCount = static_cast<int>(node.args.size());
    Value first[3];
    const Value* arg[3] = {nullptr, nullptr, nullptr};
    int lent[3] = {-1, -1, -1};
    const bool noRecords = !hasRecordVariables(interp.variables);
    for (int i = 0; i < argCount && i < 3; ++i) {
        const ExprNode* a = node.args[static_cast<std::size_t>(i)].get();
        const bool lendable = noRecords && a && a->kind == ExprKind::Variable &&
                              a->resolution == NameResolution::Variable && isStringVariable(interp.variables, a->slot) &&
                              (i == 0 || lent[0] != a->slot) && (i < 2 || lent[1] != a->slot);
        if (lendable) {
            lent[i] = a->slot;
        } else {
            first[i] = evaluate(interp, a);
        }
        arg[i] = &first[i];
    }
    for (int i = 0; i < 3; ++i) {
        if (lent[i] < 0) continue;
        first[i].isNumber = 0;
        if (!lendText(interp.variables, lent[i], first[i].text)) {
            first[i] = readVariable(interp.variables, interp.report, lent[i]);
            lent[i] = -1;
        }
    }
    CallContext call{interp, node, {arg[0], arg[1], arg[2]}, argCount};
    Value result = node.builtin->function(call);
    for (int i = 0; i < 3; ++i) {
        if (lent[i] >= 0) returnLentText(interp.variables, lent[i], first[i].text);
    }
    return result;
}

Value evaluateCall(Interpreter& interp, const ExprNode& node) {
    if (node.lendsArguments == 1) return callLendingArguments(interp, node);
    // The first three arguments are evaluated once before the name is looked at, whatever it turns out to be.
    const int argCount = static_cast<int>(node.args.size());
    Value first[3];
    const Value* arg[3] = {nullptr, nullptr, nullptr};
    for (int i = 0; i < argCount && i < 3; ++i) {
        first[i] = evaluate(interp, node.args[static_cast<std::size_t>(i)].get());
        arg[i] = &first[i];
    }
    if (node.resolution == NameResolution::Unresolved) resolveCall(interp, node);
    if (node.lendsArguments < 0) node.lendsArguments = mayLendArguments(node) ? 1 : 0;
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
            printLine(interp.report, "Unknown function or array: " + node.name);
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

Value typeMismatch(Interpreter& interp, std::string_view message) {
    printLine(interp.report, message);
    haltRun(interp);
    return Value{};
}

// Concatenation reuses the left operand's buffer. A doubling text would reach any size in a few dozen
// steps, so the result is held to the text limit.
Value concatenate(Interpreter& interp, Value left, const Value& right, std::string_view operatorName) {
    if (!grownTextFits(interp, left.text.size(), right.text.size(), operatorName)) return Value::fromText("");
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
            if (left.isString() && right.isString()) return concatenate(interp, std::move(left), right, "&");
            return typeMismatch(interp, "Type mismatch: '&' operator requires string operands");
        case BinaryOperator::Add:
            if (left.isNumber && right.isNumber) return Value::fromNumber(a + b);
            if (left.isString() && right.isString()) return concatenate(interp, std::move(left), right, "+");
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
            const int64_t x = nearestInt32(a);
            const int64_t y = nearestInt32(b);
            if (y == 0) {
                printLine(interp.report, op == BinaryOperator::Mod ? "Division by zero in MOD" : "Division by zero in \\");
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

// The operator rules on two evaluated operands: rational first, then complex, then plain.
Value applyOperatorRules(Interpreter& interp, BinaryOperator op, Value&& left, Value&& right) {
    const uint8_t special = left.isComplex | left.isRational | right.isComplex | right.isRational;
    if (special == 0 && (left.isNumber & right.isNumber) != 0) {
        // The common case of two plain numbers (or booleans), without the string and mixed-type checks.
        const double a = left.number;
        const double b = right.number;
        switch (op) {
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
            if (applyComplexOperator(interp, op, left, right, result)) return result;
        } else if (applyRationalOperator(interp, op, left, right, result)) {
            return result;
        }
    }
    return applyPlainOperator(interp, op, std::move(left), std::move(right));
}

// ---- Left-associative chains ----
// A flat chain such as a$ + b$ + c$ + ... is a tree whose left operands are operators all the way down. Its
// length is not nesting and has no limit, so the walks below follow the left operands in a loop, with the
// operators met on the way kept on this stack (shared by nested walks, each popping what it pushed), and
// recurse only into right operands, whose depth the parser bounds.
thread_local std::vector<const ExprNode*> leftSpine;

// An operator whose own left operand is evaluated before it: every binary operator except NOT.
bool isChainLink(const ExprNode* node) { return node && node->kind == ExprKind::BinaryOp && node->left; }

Value evaluateOperator(Interpreter& interp, const ExprNode& node);

// The value of node's left operand. Operators below that already needed the general rules are applied here
// from the bottom up; the first operand that did not (a leaf, or a subtree the plain-number path may still
// take) is evaluated as usual.
Value evaluateLeftOperand(Interpreter& interp, const ExprNode& node) {
    const ExprNode* bottom = node.left.get();
    if (!isChainLink(bottom) || !bottom->generalOnly) return evaluate(interp, bottom);
    const std::size_t base = leftSpine.size();
    while (isChainLink(bottom) && bottom->generalOnly) {
        leftSpine.push_back(bottom);
        bottom = bottom->left.get();
    }
    Value value = evaluate(interp, bottom);
    for (std::size_t i = leftSpine.size(); i > base; --i) {
        const ExprNode* link = leftSpine[i - 1];
        Value right = evaluate(interp, link->right.get());
        value = applyOperatorRules(interp, link->op, std::move(value), std::move(right));
    }
    leftSpine.resize(base);
    return value;
}

Value evaluateOperator(Interpreter& interp, const ExprNode& node) {
    if (node.op == BinaryOperator::Not) {
        return Value::fromBoolean(!logicalTruth(evaluate(interp, node.right.get())));
    }
    // Both operands are always evaluated, left first: there is no short-circuit.
    Value left = evaluateLeftOperand(interp, node);
    Value right = evaluate(interp, node.right.get());
    return applyOperatorRules(interp, node.op, std::move(left), std::move(right));
}

// ---- The plain-number path ----
// Most expressions in loops are arithmetic and comparisons on plain numbers. This path computes such a subtree
// as a double without building a Value per node. It gives up (returns false) as soon as a node needs the general
// rules, and always before anything observable happens: every node it accepts has no side effect (no message,
// no call, no random number), so the general evaluator can then start the subtree afresh with the same result.

bool evaluatePlain(Interpreter& interp, const ExprNode& node, double& out, bool& isBoolean);

bool plainOperand(Interpreter& interp, const ExprNode* node, double& out) {
    if (!node) {
        out = 0.0;
        return true;
    }
    // The two commonest leaves are handled here, without a call.
    if (node->kind == ExprKind::NumberLiteral) {
        out = node->number;
        return true;
    }
    if (node->resolution == NameResolution::Variable && node->kind == ExprKind::Variable) {
        return readPlainNumber(interp.variables, node->slot, out);
    }
    bool isBoolean;  // booleans take part in arithmetic by their number
    return evaluatePlain(interp, *node, out, isBoolean);
}

bool plainArrayElement(Interpreter& interp, const ExprNode& node, double& out) {
    const std::size_t argCount = node.args.size();
    if (argCount < 1 || argCount > 2) return false;
    double i = 0.0;
    double j = 0.0;
    if (!plainOperand(interp, node.args[0].get(), i)) return false;
    if (argCount == 2 && !plainOperand(interp, node.args[1].get(), j)) return false;
    const ArrayObject* array = findArrayCached(interp.arrays, node.arrayHint, node.name);
    if (array == nullptr || array->isString || static_cast<std::size_t>(array->dims) != argCount) return false;
    std::size_t offset = 0;
    if (!elementOffset(*array, floorToInt64(i), argCount == 2 ? floorToInt64(j) : 0, offset)) return false;
    out = array->numbers[offset];
    return true;
}

// The plain rule of a binary operator other than NOT; false when only the general rules can give the result.
bool applyPlainRule(BinaryOperator op, double a, double b, double& out, bool& isBoolean) {
    isBoolean = false;
    switch (op) {
        case BinaryOperator::Add: out = a + b; return true;
        case BinaryOperator::Subtract: out = a - b; return true;
        case BinaryOperator::Multiply: out = a * b; return true;
        case BinaryOperator::Divide: out = b == 0.0 ? 0.0 : a / b; return true;
        case BinaryOperator::Power: out = std::pow(a, b); return true;
        case BinaryOperator::IntegerDivide:
        case BinaryOperator::Mod: {
            const int64_t x = nearestInt32(a);
            const int64_t y = nearestInt32(b);
            if (y == 0) return false;  // the general rules print the division message
            const int64_t quotient = x / y;
            out = static_cast<double>(op == BinaryOperator::Mod ? x - y * quotient : quotient);
            return true;
        }
        case BinaryOperator::Concat: return false;
        case BinaryOperator::Less: out = a < b; break;
        case BinaryOperator::Greater: out = a > b; break;
        case BinaryOperator::LessEqual: out = a <= b; break;
        case BinaryOperator::GreaterEqual: out = a >= b; break;
        case BinaryOperator::Equal: out = a == b; break;
        case BinaryOperator::NotEqual: out = a != b; break;
        case BinaryOperator::And: out = (a != 0.0) && (b != 0.0); break;
        case BinaryOperator::Or: out = (a != 0.0) || (b != 0.0); break;
        case BinaryOperator::Xor: out = (a != 0.0) != (b != 0.0); break;
        case BinaryOperator::Not: return false;
    }
    isBoolean = true;
    return true;
}

// The left operand of `node` on the plain path, a chain below it walked from the bottom up. When an operator
// on the way needs the general rules, it and every operator above it are marked so, as a failure would mark
// them on its way up a recursive walk; `node` itself is marked by its caller.
bool plainLeftOperand(Interpreter& interp, const ExprNode& node, double& out) {
    const ExprNode* bottom = node.left.get();
    if (!isChainLink(bottom)) return plainOperand(interp, bottom, out);
    const std::size_t base = leftSpine.size();
    for (; isChainLink(bottom); bottom = bottom->left.get()) leftSpine.push_back(bottom);
    std::size_t i = leftSpine.size();
    bool ok = plainOperand(interp, bottom, out);
    for (; ok && i > base; --i) {
        const ExprNode* link = leftSpine[i - 1];
        double b = 0.0;
        bool isBoolean = false;
        ok = !link->generalOnly && plainOperand(interp, link->right.get(), b) &&
             applyPlainRule(link->op, out, b, out, isBoolean);
    }
    if (!ok) {
        // The operator that failed is the last one taken (or the lowest, when the bottom operand failed).
        for (std::size_t j = base; j < std::min(i + 1, leftSpine.size()); ++j) leftSpine[j]->generalOnly = true;
    }
    leftSpine.resize(base);
    return ok;
}

bool evaluatePlainOperator(Interpreter& interp, const ExprNode& node, double& out, bool& isBoolean) {
    if (node.op == BinaryOperator::Not) {
        double operand = 0.0;
        if (!plainOperand(interp, node.right.get(), operand)) return false;
        out = operand != 0.0 ? 0.0 : 1.0;
        isBoolean = true;
        return true;
    }
    double a = 0.0;
    double b = 0.0;
    if (!plainLeftOperand(interp, node, a) || !plainOperand(interp, node.right.get(), b)) return false;
    return applyPlainRule(node.op, a, b, out, isBoolean);
}

bool evaluatePlain(Interpreter& interp, const ExprNode& node, double& out, bool& isBoolean) {
    isBoolean = false;
    switch (node.kind) {
        case ExprKind::NumberLiteral:
            out = node.number;
            return true;
        case ExprKind::BoolLiteral:
            out = node.boolValue ? 1.0 : 0.0;
            isBoolean = true;
            return true;
        case ExprKind::Variable:
            if (node.resolution == NameResolution::Unresolved) resolveName(interp, node);
            if (node.resolution == NameResolution::Constant) {
                out = node.constantValue;
                return true;
            }
            return node.resolution == NameResolution::Variable && readPlainNumber(interp.variables, node.slot, out);
        case ExprKind::BinaryOp:
            if (node.generalOnly) return false;
            if (evaluatePlainOperator(interp, node, out, isBoolean)) return true;
            node.generalOnly = true;
            return false;
        case ExprKind::CallOrIndex:
            // Resolving looks names up and nothing else, so it may happen here on a first evaluation; otherwise an
            // array read would send its whole expression to the general rules for good.
            if (node.resolution == NameResolution::Unresolved) resolveCall(interp, node);
            if (node.resolution != NameResolution::NotAFunction || node.generalOnly) return false;
            if (plainArrayElement(interp, node, out)) return true;
            node.generalOnly = true;
            return false;
        default:
            return false;
    }
}

}  // namespace

Value evaluate(Interpreter& interp, const ExprNode* node) {
    if (!node) return Value{};
    switch (node->kind) {
        case ExprKind::NumberLiteral:
            return Value::fromNumber(node->number);
        case ExprKind::StringLiteral:
            return Value::fromText(node->text);
        case ExprKind::Variable: {
            double x = 0.0;
            if (node->resolution == NameResolution::Variable && readPlainNumber(interp.variables, node->slot, x)) {
                return Value::fromNumber(x);
            }
            return evaluateName(interp, *node);
        }
        case ExprKind::BinaryOp:
        case ExprKind::CallOrIndex: {
            // No Value is held here: this frame repeats for every level of a deeply nested expression.
            double x = 0.0;
            bool isBoolean = false;
            if (evaluatePlain(interp, *node, x, isBoolean)) {
                return isBoolean ? Value::fromBoolean(x != 0.0) : Value::fromNumber(x);
            }
            return node->kind == ExprKind::BinaryOp ? evaluateOperator(interp, *node) : evaluateCall(interp, *node);
        }
        case ExprKind::BoolLiteral:
            return Value::fromBoolean(node->boolValue);
        case ExprKind::ImaginaryLiteral:
            return Value::fromComplex(0.0, node->number);
        case ExprKind::RationalLiteral:
            return Value::fromRational(node->numerator, node->denominator);
    }
    return Value{};
}

namespace {
bool cannotRunUserCodeIn(const ExprNode* node) { return cannotRunUserCode(node); }
}  // namespace

bool cannotRunUserCode(const ExprNode* node) {
    // Down a chain's left operands in a loop; only right operands take a recursive call.
    for (; node && node->kind == ExprKind::BinaryOp; node = node->left.get()) {
        if (!cannotRunUserCode(node->right.get())) return false;
    }
    if (!node) return true;
    switch (node->kind) {
        case ExprKind::CallOrIndex:
            if (node->resolution == NameResolution::Unresolved || node->resolution == NameResolution::UserFunction)
                return false;
            for (const auto& arg : node->args) {
                if (!cannotRunUserCode(arg.get())) return false;
            }
            return true;
        default:
            return true;
    }
}

Value applyBinaryOperator(Interpreter& interp, BinaryOperator op, Value&& left, Value&& right) {
    return applyOperatorRules(interp, op, std::move(left), std::move(right));
}

bool evaluatePlainNumber(Interpreter& interp, const ExprNode* node, double& out, bool& isBoolean) {
    isBoolean = false;
    if (!node) {
        out = 0.0;
        return true;
    }
    return evaluatePlain(interp, *node, out, isBoolean);
}

bool isTrue(Interpreter& interp, const ExprNode* node) {
    double x = 0.0;
    bool isBoolean = false;
    if (node && evaluatePlain(interp, *node, x, isBoolean)) return x != 0.0;
    return isTruthy(evaluate(interp, node));
}

}  // namespace tarnwick
