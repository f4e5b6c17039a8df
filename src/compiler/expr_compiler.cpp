// Compiling expression trees to stack code. Operands come first, left before right, so the code runs in the
// order the language evaluates: left operand first, both operands always, and the first three arguments of a
// call before the call itself.
#include "compiler/expr_compiler.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "eval/builtins.h"
#include "compiler/plain_code.h"
#include "eval/call_targets.h"
#include "runtime/text_folding.h"
#include "exec/interpreter.h"
#include "runtime/variable_store.h"
#include "vm/operators.h"

namespace tarnwick {

namespace {

static_assert(static_cast<int>(Op::Not) == kFirstBinaryOp + static_cast<int>(BinaryOperator::Not));
static_assert(static_cast<int>(Op::Power) == kFirstBinaryOp + static_cast<int>(BinaryOperator::Power));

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

// What a bare name in an expression stands for.
struct NameMeaning {
    std::optional<double> constant;
    const BuiltinEntry* builtin = nullptr;
    int variable = -1;
};

NameMeaning resolveName(Interpreter& interp, const ExprNode& node) {
    const std::string_view name = trimBlanks(node.name);
    const std::string lower = lowerAscii(name);
    for (const NamedConstant& constant : kConstants) {
        if (lower == constant.name) return {constant.value, nullptr, -1};
    }
    for (std::string_view builtinName : kBuiltinValueNames) {
        if (lower != builtinName) continue;
        if (const BuiltinEntry* entry = findBuiltin(lower)) return {std::nullopt, entry, -1};
    }
    return {std::nullopt, nullptr, variableId(interp.variables, name)};
}

// What a name with parentheses stands for: a built-in, then a user FUNCTION, and otherwise an array element
// (arrays come and go at run time, so the machine looks the array up when it reads the element).
struct CallMeaning {
    Op op = Op::Element;
    const BuiltinEntry* builtin = nullptr;
    int function = -1;
};

CallMeaning resolveCall(Interpreter& interp, const ExprNode& node) {
    if (const BuiltinEntry* entry = findBuiltin(node.name)) return {Op::CallBuiltin, entry, -1};
    if (const int function = findUserFunction(interp, node.name); function >= 0) return {Op::CallFunction, nullptr, function};
    return {};
}

bool isEmptyLen(const ExprNode& node) { return node.args.empty() && node.name == "len"; }

// The string built-ins read nothing but their arguments and evaluate none again.
bool isStringBuiltin(const BuiltinEntry* entry) {
    const std::span<const BuiltinEntry> table = stringBuiltins();
    return std::any_of(table.begin(), table.end(), [entry](const BuiltinEntry& e) { return &e == entry; });
}

// The dictionary built-ins find a dictionary named bare (DHAS(d, k)) by that name alone and never read its value.
bool namesDictionary(const BuiltinEntry* entry) {
    const std::span<const BuiltinEntry> table = dictionaryBuiltins();
    return std::any_of(table.begin(), table.end(), [entry](const BuiltinEntry& e) { return &e == entry; });
}

// An expression's code while it is compiled, in arrays of its own that the store copies from.
struct CodeBuilder {
    std::vector<Instruction> code;
    std::vector<double> numbers;
    std::vector<Value> constants;
    std::vector<CallSite> sites;
    uint32_t maxDepth = 1;
    std::vector<PlainInstruction> plain;
};

class Compiler {
public:
    Compiler(Interpreter& interp, CodeBuilder& out) : interp_(interp), out_(out) {}

    void compile(const ExprNode* node) {
        if (!node) {
            pushNumber(0.0);
            return;
        }
        switch (node->kind) {
            case ExprKind::NumberLiteral: pushNumber(node->number); return;
            case ExprKind::StringLiteral: pushValue(Value::fromText(node->text)); return;
            case ExprKind::BoolLiteral: pushValue(Value::fromBoolean(node->boolValue)); return;
            case ExprKind::ImaginaryLiteral: pushValue(Value::fromComplex(0.0, node->number)); return;
            case ExprKind::RationalLiteral: pushValue(Value::fromRational(node->numerator, node->denominator)); return;
            case ExprKind::Variable: compileName(*node); return;
            case ExprKind::BinaryOp: compileOperator(*node); return;
            case ExprKind::CallOrIndex: compileCall(*node); return;
        }
    }

private:
    void emit(Op op, int32_t a, int stackEffect, RightOperand right = RightOperand::Stack) {
        out_.code.push_back({op, right, a});
        depth_ += stackEffect;
        out_.maxDepth = std::max(out_.maxDepth, static_cast<uint32_t>(std::max(depth_, 1)));
    }

    void pushNumber(double x) {
        out_.numbers.push_back(x);
        emit(Op::PushNumber, static_cast<int32_t>(out_.numbers.size() - 1), 1);
    }

    void pushValue(Value v) {
        out_.constants.push_back(std::move(v));
        emit(Op::PushValue, static_cast<int32_t>(out_.constants.size() - 1), 1);
    }

    int32_t addSite(CallSite site) {
        out_.sites.push_back(std::move(site));
        return static_cast<int32_t>(out_.sites.size() - 1);
    }

    void compileName(const ExprNode& node) {
        const NameMeaning meaning = resolveName(interp_, node);
        if (meaning.constant) {
            pushNumber(*meaning.constant);
        } else if (meaning.builtin) {
            CallSite site;
            site.name = node.name;
            site.builtin = meaning.builtin;
            emit(Op::LoadName, addSite(std::move(site)), 1);
        } else {
            emit(Op::LoadVar, meaning.variable, 1);
        }
    }

    // A chain such as a + b + c + ... has no limit on its length, so its left operands are followed in a loop;
    // only right operands recurse, and the parser bounds their depth.
    void compileOperator(const ExprNode& node) {
        if (node.op == BinaryOperator::Not) {
            compile(node.right.get());
            emitNot();
            return;
        }
        std::vector<const ExprNode*> chain;
        const ExprNode* bottom = &node;
        for (; bottom->kind == ExprKind::BinaryOp && bottom->op != BinaryOperator::Not; bottom = bottom->left.get()) {
            chain.push_back(bottom);
            if (!bottom->left) break;
        }
        const ExprNode* first = chain.back()->left.get();
        compile(first);
        for (auto link = chain.rbegin(); link != chain.rend(); ++link) {
            compile((*link)->right.get());
            emitBinary((*link)->op);
        }
    }

    // The plain number or boolean an instruction pushes, when it pushes a constant one.
    std::optional<Value> constantAt(std::size_t index) const {
        const Instruction& in = out_.code[index];
        if (in.op == Op::PushNumber) return Value::fromNumber(out_.numbers[static_cast<std::size_t>(in.a)]);
        if (in.op == Op::PushValue && isPlainOperand(out_.constants[static_cast<std::size_t>(in.a)]))
            return out_.constants[static_cast<std::size_t>(in.a)];
        return std::nullopt;
    }

    // Replaces the last `count` constant pushes by a push of `result`.
    void replaceConstants(std::size_t count, const Value& result) {
        out_.code.resize(out_.code.size() - count);
        depth_ -= static_cast<int>(count);
        if (result.isBoolean) {
            pushValue(result);
        } else {
            pushNumber(result.number);
        }
    }

    // Operators on constants are worked out here when their plain rule applies: it prints nothing, so the result
    // is the same as at run time. The rounding to 16 digits happens only when a value is stored. Each operand is
    // complete in one instruction, so two trailing constant pushes are always the operator's own operands.
    void emitBinary(BinaryOperator op) {
        const std::size_t n = out_.code.size();
        if (n >= 2) {
            const std::optional<Value> a = constantAt(n - 2);
            const std::optional<Value> b = constantAt(n - 1);
            double out = 0.0;
            bool isBoolean = false;
            if (a && b && plainOperatorRule(op, a->number, b->number, out, isBoolean)) {
                replaceConstants(2, isBoolean ? Value::fromBoolean(out != 0.0) : Value::fromNumber(out));
                return;
            }
        }
        // A right operand that is a variable or a number is read by the operator itself.
        const Op instruction = static_cast<Op>(kFirstBinaryOp + static_cast<int>(op));
        const Instruction last = out_.code.back();
        if (last.op == Op::LoadVar || last.op == Op::PushNumber) {
            out_.code.pop_back();
            emit(instruction, last.a, -1, last.op == Op::LoadVar ? RightOperand::Variable : RightOperand::Number);
            return;
        }
        emit(instruction, 0, -1);
    }

    void emitNot() {
        const std::size_t n = out_.code.size();
        if (n >= 1) {
            if (const std::optional<Value> a = constantAt(n - 1)) {
                replaceConstants(1, Value::fromBoolean(!logicalTruth(*a)));
                return;
            }
        }
        emit(Op::Not, 0, 0);
    }

    CodeRange compileArgument(const ExprNode* arg) {
        CodeRange range;
        range.begin = static_cast<uint32_t>(out_.code.size());
        compile(arg);
        range.end = static_cast<uint32_t>(out_.code.size());
        return range;
    }

    // Arguments that only the call evaluates (beyond the first three, the variables a call lends, and every
    // argument of a user FUNCTION) lie after a jump over them; each leaves nothing on the machine's stack when
    // skipped.
    void compileSkippedArguments(const ExprNode& node, std::size_t from, CallSite& site) {
        const bool function = site.function >= 0;
        const auto skipped = [&site, function](std::size_t i) { return function || i >= 3 || site.lendable[i] >= 0; };
        bool any = false;
        for (std::size_t i = from; i < node.args.size(); ++i) any = any || skipped(i);
        if (!any) return;
        const std::size_t jump = out_.code.size();
        emit(Op::Jump, 0, 0);
        const int depthBefore = depth_;
        for (std::size_t i = from; i < node.args.size(); ++i) {
            if (!skipped(i)) continue;
            site.arguments[i] = compileArgument(node.args[i].get());
            depth_ = depthBefore;
        }
        out_.code[jump].a = static_cast<int32_t>(out_.code.size());
    }

    void compileCall(const ExprNode& node) {
        if (isEmptyLen(node)) {
            pushNumber(0.0);
            return;
        }
        const CallMeaning meaning = resolveCall(interp_, node);
        CallSite site;
        site.name = node.name;
        site.builtin = meaning.builtin;
        site.function = meaning.function;
        site.argCount = static_cast<int>(node.args.size());
        site.arguments.resize(node.args.size());
        for (const auto& arg : node.args) {
            site.argumentNames.push_back(arg && arg->kind == ExprKind::Variable ? std::optional<std::string>(arg->name)
                                                                                 : std::nullopt);
        }
        const std::size_t inlineCount = std::min<std::size_t>(node.args.size(), 3);
        if (meaning.op == Op::CallBuiltin && lendsArguments(node, meaning.builtin)) {
            // A string built-in over a string variable, such as MID$(s$, i, 1) in a loop, reads the variable's
            // text in place: the call reads its bare-variable arguments itself and lends their texts. The other
            // first arguments are evaluated before it as usual; as nothing among them runs user code, reading the
            // variables last gives what reading them in their place would.
            int onStack = 0;
            for (std::size_t i = 0; i < inlineCount; ++i) {
                site.lendable[i] = readsVariable(interp_, node.args[i].get());
                if (site.lendable[i] >= 0) continue;
                site.arguments[i] = compileArgument(node.args[i].get());
                ++onStack;
            }
            compileSkippedArguments(node, 0, site);
            emit(Op::CallLending, addSite(std::move(site)), 1 - onStack);
            return;
        }
        if (meaning.op == Op::CallFunction) {
            // The language evaluates a FUNCTION's first three arguments before the call and all of them again in
            // the call; the call does both itself, and evaluates once when the first time could show nothing.
            compileSkippedArguments(node, 0, site);
            emit(meaning.op, addSite(std::move(site)), 1);
            return;
        }
        for (std::size_t i = 0; i < inlineCount; ++i) {
            // A bare dictionary name would be read as a variable only for its value to go unused: its place on
            // the stack is kept with a number instead.
            if (i == 0 && site.argumentNames[0] && namesDictionary(meaning.builtin)) {
                const auto begin = static_cast<uint32_t>(out_.code.size());
                pushNumber(0.0);
                site.arguments[0] = {begin, static_cast<uint32_t>(out_.code.size())};
                continue;
            }
            site.arguments[i] = compileArgument(node.args[i].get());
        }
        compileSkippedArguments(node, inlineCount, site);
        emit(meaning.op, addSite(std::move(site)), 1 - static_cast<int>(inlineCount));
    }

    // The other arguments run no user code, so a variable lent to the built-in cannot change meanwhile.
    bool lendsArguments(const ExprNode& node, const BuiltinEntry* builtin) {
        if (!isStringBuiltin(builtin)) return false;
        return std::all_of(node.args.begin(), node.args.end(),
                           [this](const auto& arg) { return cannotRunUserCode(interp_, arg.get()); });
    }

    Interpreter& interp_;
    CodeBuilder& out_;
    int depth_ = 0;
};

}  // namespace

const ExprCode& compileExpressionInto(Interpreter& interp, const ExprNode* node, CodeStore& store) {
    // The builder's arrays keep their room from one expression to the next (a compile never starts another), so
    // that compiling makes no allocation once they have grown to the largest expression.
    thread_local CodeBuilder work;
    work.code.clear();
    work.numbers.clear();
    work.constants.clear();
    work.sites.clear();
    work.maxDepth = 1;
    Compiler(interp, work).compile(node);
    compilePlainCode(work.code, work.sites, work.maxDepth, work.plain);
    return store.keep(work.code, work.numbers, work.constants, work.sites, work.maxDepth, work.plain);
}

std::unique_ptr<StandaloneCode> compileExpression(Interpreter& interp, const ExprNode* node) {
    auto code = std::make_unique<StandaloneCode>();
    static_cast<ExprCode&>(*code) = compileExpressionInto(interp, node, code->store);
    return code;
}

int readsVariable(Interpreter& interp, const ExprNode* node) {
    if (!node || node->kind != ExprKind::Variable) return -1;
    return resolveName(interp, *node).variable;
}

bool cannotRunUserCode(Interpreter& interp, const ExprNode* node) {
    // Down a chain's left operands in a loop; only right operands take a recursive call.
    for (; node && node->kind == ExprKind::BinaryOp; node = node->left.get()) {
        if (!cannotRunUserCode(interp, node->right.get())) return false;
    }
    if (!node || node->kind != ExprKind::CallOrIndex || isEmptyLen(*node)) return true;
    if (resolveCall(interp, *node).op == Op::CallFunction) return false;
    return std::all_of(node->args.begin(), node->args.end(),
                       [&interp](const auto& arg) { return cannotRunUserCode(interp, arg.get()); });
}

}  // namespace tarnwick
