// The machine loop over compiled expressions: a stack of Values, typed fast paths for plain numbers inline in
// each instruction, and the general operator rule (texts, complex and rational numbers, messages) behind them.
#include "vm/machine.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

#include "runtime/reporter.h"
#include "eval/builtins.h"
#include "eval/call_targets.h"
#include "eval/complex_rational_operators.h"
#include "eval/numeric_values.h"
#include "exec/exec_support.h"
#include "runtime/arrays.h"
#include "exec/interpreter.h"
#include "runtime/value_text.h"
#include "runtime/variable_store.h"
#include "vm/compact_loop.h"
#include "vm/operators.h"
#include "vm/slot_arena.h"

namespace tarnwick {

namespace {

// The slots of one run of code. The slot below the first stays unused, so that the empty stack's top, one below
// the first, is still a slot of the arena and never a pointer before a chunk.
struct CodeSlots {
    explicit CodeSlots(uint32_t depth) : frame(std::size_t{depth} + 1), base(frame.base + 1) {}
    SlotFrame frame;
    Value* base;
};

// A slot overwritten with a boolean: every field is set, as in Value::fromBoolean.
inline void setBoolean(Value& v, bool b) {
    v.assignNumber(b ? 1.0 : 0.0);
    v.isBoolean = 1;
}

// The complex rule inline for the left operand `a` and the right one's parts `b`, when either is complex and
// neither is a text: the general rule takes such operands by their complex parts whatever else they are (a
// complex operand wins over a rational one, a boolean counts as its number), so it would give the same. False
// for the operators that are no complex operations and for / and ^ (which may print): the general rule then.
inline bool complexBinary(BinaryOperator op, Value& a, bool rightComplex, ComplexParts b) {
    if (a.isNumber == 0 || (a.isComplex == 0 && !rightComplex)) return false;
    ComplexParts out;
    bool isBoolean = false;
    if (!complexOperatorRule(op, complexOf(a), b, out, isBoolean)) return false;
    if (isBoolean) {
        setBoolean(a, out.re != 0.0);
    } else {
        a.assignComplex(out.re, out.im);
    }
    return true;
}

// The rules past the plain one, out of the loop so that the loop's own frame stays small: the complex rule
// inline, then the general one.
[[gnu::noinline]] void generalBinary(Interpreter& interp, BinaryOperator op, Value& a, Value& b) {
    if (b.isNumber != 0 && complexBinary(op, a, b.isComplex != 0, complexOf(b))) return;
    // Two texts joined, the commonest case here, are joined where the left one lies.
    if ((op == BinaryOperator::Add || op == BinaryOperator::Concat) && a.isString() && b.isString()) {
        joinTexts(interp, op, a, b);
        return;
    }
    a = applyOperator(interp, op, std::move(a), std::move(b));
}

// The same with the right operand a variable, which is read into `spare` unless it is complex (or a plain
// number beside a complex `a`), whose parts are taken where they lie.
[[gnu::noinline]] void variableBinary(Interpreter& interp, BinaryOperator op, Value& a, int id, Value& spare) {
    ComplexParts b;
    if (readComplexParts(interp.variables, id, b.re, b.im)) {
        if (complexBinary(op, a, true, b)) return;
    } else if (a.isComplex != 0 && readPlainNumber(interp.variables, id, b.re) && complexBinary(op, a, false, b)) {
        return;
    }
    readVariableInto(interp.variables, interp.report, id, spare);
    generalBinary(interp, op, a, spare);
}

// The left operand on top of the stack gives way to the result: the plain rule inline when both operands are
// plain numbers and it applies, the complex or general rule otherwise. The right operand is popped, or read
// from the variable or number the instruction names (into the free slot above the top when the general rule
// needs it).
template <typename PlainRule>
inline void binary(Interpreter& interp, const ExprCode& code, const Instruction& in, BinaryOperator op,
                   Value*& top, PlainRule rule) {
    Value& a = *top;
    double y = 0.0;
    switch (in.right) {
        case RightOperand::Stack: {
            Value& b = *top;
            Value& left = *--top;
            if (isPlainOperand(left) && isPlainOperand(b) && rule(left, left.number, b.number)) return;
            generalBinary(interp, op, left, b);
            return;
        }
        case RightOperand::Variable:
            if (isPlainOperand(a) && readPlainNumber(interp.variables, in.a, y) && rule(a, a.number, y)) return;
            variableBinary(interp, op, a, in.a, top[1]);
            return;
        case RightOperand::Number:
            y = code.numbers[static_cast<std::size_t>(in.a)];
            if (isPlainOperand(a) && rule(a, a.number, y)) return;
            top[1].assignNumber(y);
            break;
    }
    generalBinary(interp, op, a, top[1]);
}

// The result of a fast rule replaces its left operand, which is a plain number already: only the number, the
// boolean flag and a text left behind by some producer of numbers need setting.
inline bool numberResult(Value& r, double x) {
    r.number = x;
    r.isBoolean = 0;
    if (!r.text.empty()) r.text.clear();
    return true;
}

inline bool booleanResult(Value& r, bool b) {
    r.number = b ? 1.0 : 0.0;
    r.isBoolean = 1;
    if (!r.text.empty()) r.text.clear();
    return true;
}

// The same with the subscripts in slots, written into `out` without building a Value.
inline bool readPlainElement(Interpreter& interp, const CallSite& site, const Value* args, Value& out) {
    if (site.argCount < 1 || site.argCount > 2 || !isPlainOperand(args[0])) return false;
    if (site.argCount == 2 && !isPlainOperand(args[1])) return false;
    double x = 0.0;
    if (!plainElement(interp.arrays, site, args[0].number, site.argCount == 2 ? args[1].number : 0.0, x)) return false;
    out.assignNumber(x);
    return true;
}

[[gnu::noinline]] Value readElement(Interpreter& interp, const CallSite& site, const Value* args) {
    Value element;
    const Value* a1 = site.argCount >= 1 ? &args[0] : nullptr;
    const Value* a2 = site.argCount >= 2 ? &args[1] : nullptr;
    if (readArrayElement(interp, site.name, site.argCount, site.handle, a1, a2, element)) return element;
    printLine(interp.report, "Unknown function or array: " + site.name);
    return Value{};
}

[[gnu::noinline]] Value callBuiltin(Interpreter& interp, const ExprCode& code, const CallSite& site, const Value* args) {
    CallContext call{interp, site, code, {nullptr, nullptr, nullptr}, site.argCount};
    for (int i = 0; i < std::min(site.argCount, 3); ++i) call.arg[i] = &args[i];
    return site.builtin->function(call);
}

// A user FUNCTION's call, with its arguments (defined with the runs on doubles below).
bool callFunction(Interpreter& interp, const ExprCode& code, const CallSite& site, double& number, Value& result);

// A string built-in whose arguments run no user code: a string variable among the first three arguments is
// lent to it (its text moved out and back) instead of copied. Nothing else can read or write the variable
// while the text is lent. The other first arguments are on the stack from `stacked` on.
[[gnu::noinline]] Value callLending(Interpreter& interp, const ExprCode& code, const CallSite& site,
                                    const Value* stacked) {
    const int inlineCount = std::min(site.argCount, 3);
    Value first[3];
    const Value* arg[3] = {nullptr, nullptr, nullptr};
    int lent[3] = {-1, -1, -1};
    const bool noRecords = !hasRecordVariables(interp.variables);
    for (int i = 0; i < inlineCount; ++i) {
        const int id = site.lendable[i];
        if (id < 0) {
            arg[i] = stacked++;
            continue;
        }
        const bool lendable = noRecords && isStringVariable(interp.variables, id) && (i == 0 || lent[0] != id) &&
                              (i < 2 || lent[1] != id);
        if (lendable) {
            lent[i] = id;
        } else {
            first[i] = readVariable(interp.variables, interp.report, id);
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
    CallContext call{interp, site, code, {arg[0], arg[1], arg[2]}, site.argCount};
    Value result = site.builtin->function(call);
    for (int i = 0; i < 3; ++i) {
        if (lent[i] >= 0) returnLentText(interp.variables, lent[i], first[i].text);
    }
    return result;
}

// The run on doubles dispatches once an instruction, on its operation and where its right operand lies together.
constexpr int plainKey(Op op, RightOperand right) { return static_cast<int>(op) * 4 + static_cast<int>(right); }

// A binary operator of the run on doubles: its plain rule on the left operand on top and the right one `b`.
template <BinaryOperator kOperator>
[[gnu::always_inline]] inline bool plainBinary(double* top, double b) {
    bool isBoolean = false;
    return plainOperatorRule(kOperator, *top, b, *top, isBoolean);
}

// Whether the last instruction of a code run on doubles leaves a comparison or logical result.
bool leavesBoolean(Op op) {
    switch (op) {
        case Op::Not:
        case Op::Or:
        case Op::Xor:
        case Op::And:
        case Op::Equal:
        case Op::NotEqual:
        case Op::Less:
        case Op::Greater:
        case Op::LessEqual:
        case Op::GreaterEqual: return true;
        default: return false;
    }
}

// The three forms of a binary operator on doubles, its right operand popped, read from a variable or a number.
#define TARNWICK_PLAIN_BINARY(name)                                                                       \
    case plainKey(Op::name, RightOperand::Stack): {                                                       \
        const double b = *top--;                                                                          \
        if (!plainBinary<BinaryOperator::name>(top, b)) return false;                                     \
        break;                                                                                            \
    }                                                                                                     \
    case plainKey(Op::name, RightOperand::Variable): {                                                    \
        double b = 0.0;                                                                                   \
        if (!readPlainNumber(interp.variables, in.a, b) || !plainBinary<BinaryOperator::name>(top, b))    \
            return false;                                                                                 \
        break;                                                                                            \
    }                                                                                                     \
    case plainKey(Op::name, RightOperand::Number):                                                        \
        if (!plainBinary<BinaryOperator::name>(top, code.numbers[static_cast<std::size_t>(in.a)]))        \
            return false;                                                                                 \
        break;

// A complex variable read only as the one argument of a built-in with a rule on parts (CABS(z)), the call at pc:
// that rule's number.
inline bool readComplexArgument(Interpreter& interp, const ExprCode& code, uint32_t pc, uint32_t end, int id,
                                double& out) {
    if (pc >= end || code.code[pc].op != Op::CallBuiltin) return false;
    const CallSite& site = code.sites[static_cast<std::size_t>(code.code[pc].a)];
    double re = 0.0;
    double im = 0.0;
    if (site.argCount != 1 || site.builtin->onParts == nullptr || !readComplexParts(interp.variables, id, re, im))
        return false;
    out = site.builtin->onParts(re, im);
    return true;
}

// Runs code[pc, end) on doubles: no Value is built and no slot frame taken. It gives up (false) at the first
// instruction without a plain form, at the first operand that is not a plain number (but for a complex
// variable's parts that a built-in turns into a number) and at an integer division by zero, always before
// anything observable has happened (the instructions of plain form, and the built-ins' rules on parts, print
// nothing and call nothing else), so the Value machine can then run the code afresh with the same result.
// isBoolean tells a comparison or logical result: the code has no jumps, so its last instruction says. The
// code's stack must fit in kPlainDepth.
[[gnu::always_inline]] inline bool executePlain(Interpreter& interp, const ExprCode& code, uint32_t pc, const uint32_t end,
                                                double& out, bool& isBoolean) {
    // Slot 0 stays unused, so that the empty stack's top is a slot of the array and not a pointer before it.
    double stack[kPlainDepth + 1];
    double* top = stack;
    const Instruction* const instructions = code.code.data();
    if (pc >= end) return false;  // no code at all
    while (pc < end) {
        const Instruction in = instructions[pc++];
        switch (plainKey(in.op, in.right)) {
            case plainKey(Op::PushNumber, RightOperand::Stack):
                *++top = code.numbers[static_cast<std::size_t>(in.a)];
                break;
            case plainKey(Op::LoadVar, RightOperand::Stack):
                if (readPlainNumber(interp.variables, in.a, *++top)) break;
                if (!readComplexArgument(interp, code, pc, end, in.a, *top)) return false;
                ++pc;  // the call, done
                break;
            case plainKey(Op::CallBuiltin, RightOperand::Stack): {
                const CallSite& site = code.sites[static_cast<std::size_t>(in.a)];
                if (site.argCount != 1 || site.builtin->onParts == nullptr) return false;
                *top = site.builtin->onParts(*top, 0.0);
                break;
            }
            case plainKey(Op::Not, RightOperand::Stack):
                *top = *top != 0.0 ? 0.0 : 1.0;
                break;
            case plainKey(Op::Element, RightOperand::Stack): {
                const CallSite& site = code.sites[static_cast<std::size_t>(in.a)];
                if (site.argCount < 1 || site.argCount > 2) return false;
                double* args = top - site.argCount + 1;
                if (!plainElement(interp.arrays, site, args[0], site.argCount == 2 ? args[1] : 0.0, *args)) return false;
                top = args;
                break;
            }
            TARNWICK_PLAIN_BINARY(Or)
            TARNWICK_PLAIN_BINARY(Xor)
            TARNWICK_PLAIN_BINARY(And)
            TARNWICK_PLAIN_BINARY(Equal)
            TARNWICK_PLAIN_BINARY(NotEqual)
            TARNWICK_PLAIN_BINARY(Less)
            TARNWICK_PLAIN_BINARY(Greater)
            TARNWICK_PLAIN_BINARY(LessEqual)
            TARNWICK_PLAIN_BINARY(GreaterEqual)
            TARNWICK_PLAIN_BINARY(Add)
            TARNWICK_PLAIN_BINARY(Subtract)
            TARNWICK_PLAIN_BINARY(Multiply)
            TARNWICK_PLAIN_BINARY(Divide)
            TARNWICK_PLAIN_BINARY(IntegerDivide)
            TARNWICK_PLAIN_BINARY(Mod)
            TARNWICK_PLAIN_BINARY(Power)
            default:  // &, and the instructions that load or call through Values
                return false;
        }
    }
    if (top == stack) return false;
    out = *top;
    isBoolean = leavesBoolean(instructions[end - 1].op);
    return true;
}

#undef TARNWICK_PLAIN_BINARY

}  // namespace

bool runFullCompact(Interpreter& interp, const ExprCode& code, double& out, bool& isBoolean) {
    const CompactRun how = compactLoop<false>(interp.variables, interp.arrays, code, out);
    if (how == CompactRun::GaveUp) {
        code.generalOnly = true;
        return false;
    }
    isBoolean = how == CompactRun::Boolean;
    return true;
}

bool runCompact(Interpreter& interp, const ExprCode& code, double& out, bool& isBoolean) {
    return runCompactHere(interp, interp.variables, interp.arrays, code, out, isBoolean);
}

namespace {

// The run on doubles, unless the code needed the Value machine before: its compact form when it has one.
// Compiled into each caller: the statement steps reach it through runPlainNumber once an expression, and a call
// of its own would cost a frame more.
[[gnu::always_inline]] inline bool tryPlain(Interpreter& interp, const ExprCode& code, double& out, bool& isBoolean) {
    if (code.generalOnly) return false;
    if (code.plainCount != 0) return runCompact(interp, code, out, isBoolean);
    if (executePlain(interp, code, 0, static_cast<uint32_t>(code.code.size()), out, isBoolean)) return true;
    code.generalOnly = true;
    return false;
}

// Runs code[pc, end) on the slots from `base` on, leaving the result in *base; base[-1] must be a slot too (see
// CodeSlots), as the empty stack's top points at it. `stacked` operands are on the slots already.
[[gnu::always_inline]] inline void execute(Interpreter& interp, const ExprCode& code, uint32_t pc, const uint32_t end,
                                            Value* const base, uint32_t stacked = 0) {
    Value* top = base - 1 + stacked;
    const Instruction* const instructions = code.code.data();
    while (pc < end) {
        const Instruction in = instructions[pc++];
        switch (in.op) {
            case Op::PushNumber:
                (*++top).assignNumber(code.numbers[static_cast<std::size_t>(in.a)]);
                break;
            case Op::PushValue:
                *++top = code.constants[static_cast<std::size_t>(in.a)];
                break;
            case Op::LoadVar: {
                Value& v = *++top;
                double x = 0.0;
                // A string variable's text is read at once, without first trying it as a number.
                if (isPlainNumericVariable(interp.variables, in.a) && readPlainNumber(interp.variables, in.a, x)) {
                    v.assignNumber(x);
                } else if (double im = 0.0; readComplexParts(interp.variables, in.a, x, im)) {
                    v.assignComplex(x, im);
                } else {
                    readVariableInto(interp.variables, interp.report, in.a, v);
                }
                break;
            }
            case Op::LoadName:
                *++top = callBuiltin(interp, code, code.sites[static_cast<std::size_t>(in.a)], nullptr);
                break;
            case Op::Not:
                setBoolean(*top, !logicalTruth(*top));
                break;
            case Op::Or:
                binary(interp, code, in, BinaryOperator::Or, top, [](Value& r, double a, double b) { return booleanResult(r, a != 0.0 || b != 0.0); });
                break;
            case Op::Xor:
                binary(interp, code, in, BinaryOperator::Xor, top, [](Value& r, double a, double b) { return booleanResult(r, (a != 0.0) != (b != 0.0)); });
                break;
            case Op::And:
                binary(interp, code, in, BinaryOperator::And, top, [](Value& r, double a, double b) { return booleanResult(r, a != 0.0 && b != 0.0); });
                break;
            case Op::Equal:
                binary(interp, code, in, BinaryOperator::Equal, top, [](Value& r, double a, double b) { return booleanResult(r, a == b); });
                break;
            case Op::NotEqual:
                binary(interp, code, in, BinaryOperator::NotEqual, top, [](Value& r, double a, double b) { return booleanResult(r, a != b); });
                break;
            case Op::Less:
                binary(interp, code, in, BinaryOperator::Less, top, [](Value& r, double a, double b) { return booleanResult(r, a < b); });
                break;
            case Op::Greater:
                binary(interp, code, in, BinaryOperator::Greater, top, [](Value& r, double a, double b) { return booleanResult(r, a > b); });
                break;
            case Op::LessEqual:
                binary(interp, code, in, BinaryOperator::LessEqual, top, [](Value& r, double a, double b) { return booleanResult(r, a <= b); });
                break;
            case Op::GreaterEqual:
                binary(interp, code, in, BinaryOperator::GreaterEqual, top, [](Value& r, double a, double b) { return booleanResult(r, a >= b); });
                break;
            case Op::Concat:
                binary(interp, code, in, BinaryOperator::Concat, top, [](Value&, double, double) { return false; });
                break;
            case Op::Add:
                binary(interp, code, in, BinaryOperator::Add, top, [](Value& r, double a, double b) { return numberResult(r, a + b); });
                break;
            case Op::Subtract:
                binary(interp, code, in, BinaryOperator::Subtract, top, [](Value& r, double a, double b) { return numberResult(r, a - b); });
                break;
            case Op::Multiply:
                binary(interp, code, in, BinaryOperator::Multiply, top, [](Value& r, double a, double b) { return numberResult(r, a * b); });
                break;
            case Op::Divide:
                binary(interp, code, in, BinaryOperator::Divide, top, [](Value& r, double a, double b) { return numberResult(r, divideRule(a, b)); });
                break;
            case Op::IntegerDivide:
            case Op::Mod: {
                const auto op = static_cast<BinaryOperator>(static_cast<int>(in.op) - kFirstBinaryOp);
                binary(interp, code, in, op, top, [op](Value& r, double a, double b) {
                    double x = 0.0;
                    return integerDivisionRule(op, a, b, x) && numberResult(r, x);
                });
                break;
            }
            case Op::Power:
                binary(interp, code, in, BinaryOperator::Power, top, [](Value& r, double a, double b) { return numberResult(r, std::pow(a, b)); });
                break;
            case Op::Element: {
                const CallSite& site = code.sites[static_cast<std::size_t>(in.a)];
                const int inlineCount = std::min(site.argCount, 3);
                Value* args = top - inlineCount + 1;
                if (!readPlainElement(interp, site, args, *args)) *args = readElement(interp, site, args);
                top = args;
                break;
            }
            case Op::CallBuiltin: {
                const CallSite& site = code.sites[static_cast<std::size_t>(in.a)];
                Value* args = top - std::min(site.argCount, 3) + 1;
                Value result = callBuiltin(interp, code, site, args);
                top = args;
                *top = std::move(result);
                break;
            }
            case Op::CallLending: {
                const CallSite& site = code.sites[static_cast<std::size_t>(in.a)];
                int stacked = 0;
                for (int i = 0; i < std::min(site.argCount, 3); ++i) stacked += site.lendable[i] < 0 ? 1 : 0;
                Value* args = top - stacked + 1;
                // With no bare variable among its first arguments (STR$(x MOD 10)) there is nothing to lend.
                Value result = stacked == std::min(site.argCount, 3) ? callBuiltin(interp, code, site, args)
                                                                      : callLending(interp, code, site, args);
                top = args;
                *top = std::move(result);
                break;
            }
            case Op::CallFunction: {
                double x = 0.0;
                ++top;
                if (callFunction(interp, code, code.sites[static_cast<std::size_t>(in.a)], x, *top))
                    top->assignNumber(x);
                break;
            }
            case Op::Jump:
                pc = static_cast<uint32_t>(in.a);
                break;
        }
    }
}


Value run(Interpreter& interp, const ExprCode& code, uint32_t pc, const uint32_t end) {
    CodeSlots slots(code.maxDepth);
    execute(interp, code, pc, end, slots.base);
    return std::move(*slots.base);
}

[[gnu::always_inline]] inline bool runPlainRange(Interpreter& interp, const ExprCode& code, CodeRange range, double& out,
                                                 bool& isBoolean) {
    return code.maxDepth <= kPlainDepth && executePlain(interp, code, range.begin, range.end, out, isBoolean);
}

bool runPlainRangeInto(Interpreter& interp, const ExprCode& code, CodeRange range, Value& out) {
    double x = 0.0;
    bool isBoolean = false;
    if (!runPlainRange(interp, code, range, x, isBoolean)) return false;
    if (isBoolean) {
        setBoolean(out, x != 0.0);
    } else {
        out.assignNumber(x);
    }
    return true;
}

// An argument of plain numbers (the commonest argument of a FUNCTION) needs no slot frame.
void runRangeInto(Interpreter& interp, const ExprCode& code, CodeRange range, Value& out) {
    if (!runPlainRangeInto(interp, code, range, out)) out = run(interp, code, range.begin, range.end);
}

// The first three arguments are evaluated before the call, and then a FUNCTION takes fresh values of all of
// them, so an argument with a side effect (a call that prints) acts twice. When the first three run on doubles
// alone, the first evaluation could show nothing and the second gives the same values, so they are evaluated
// once; otherwise (nothing having shown yet) both evaluations run. Arguments that all run on doubles go to the
// call as numbers; otherwise the values go into slots above the caller's. The result is handed back as
// callUserFunction hands it: a plain number in `number`, or the value in `result`, the caller's slot.
[[gnu::noinline]] bool callFunction(Interpreter& interp, const ExprCode& code, const CallSite& site, double& number,
                                    Value& result) {
    const std::size_t count = site.arguments.size();
    double numbers[kMaxNumberArguments];
    uint32_t booleans = 0;
    std::size_t i = 0;
    if (count <= kMaxNumberArguments) {
        bool isBoolean = false;
        while (i < count && runPlainRange(interp, code, site.arguments[i], numbers[i], isBoolean)) {
            booleans |= static_cast<uint32_t>(isBoolean) << i;
            ++i;
        }
        if (i == count)
            return callUserFunction(interp, site.function, CallArguments::ofNumbers(numbers, booleans, count), number,
                                    result);
    }
    const std::size_t early = std::min<std::size_t>(count, 3);
    SlotFrame args(count);
    if (i < early) {
        for (i = 0; i < early; ++i) args.base[i] = run(interp, code, site.arguments[i].begin, site.arguments[i].end);
        i = 0;
    } else {
        numbersAsValues(numbers, booleans, i, args.base);
    }
    for (; i < count; ++i) runRangeInto(interp, code, site.arguments[i], args.base[i]);
    return callUserFunction(interp, site.function, CallArguments::ofValues(std::span<const Value>(args.base, count)),
                            number, result);
}

// The general rule takes over a run on doubles in the middle: the doubles below `top` become Values (booleans
// where `booleans` has their bit), `last` when given is the operand on top, and the Value machine goes on at pc.
[[gnu::noinline]] void handOver(Interpreter& interp, const ExprCode& code, uint32_t pc, const double* stack,
                                uint32_t depth, uint32_t booleans, Value* last, Value& out) {
    CodeSlots slots(code.maxDepth);
    for (uint32_t k = 0; k < depth; ++k) {
        if (booleans >> k & 1U) setBoolean(slots.base[k], stack[k] != 0.0);
        else slots.base[k].assignNumber(stack[k]);
    }
    if (last) slots.base[depth++] = std::move(*last);
    execute(interp, code, pc, static_cast<uint32_t>(code.code.size()), slots.base, depth);
    out = std::move(*slots.base);
}

// An expression that calls user FUNCTIONs, such as fib(n - 1) + fib(n - 2), run on doubles: numbers, numeric
// variables, the operators, and the calls, whose arguments the call evaluates. Before the first call it gives
// up as the run on doubles does (nothing shown, the Value machine then runs the code afresh); once a call has
// run, the code cannot run again, so an operand or result that needs Values hands the stack over to the Value
// machine, which goes on from the same instruction.
CallingRun executeCalling(Interpreter& interp, const ExprCode& code, double& out, bool& isBoolean, Value& general) {
    double stack[kPlainDepth];
    uint32_t depth = 0;
    uint32_t booleans = 0;  // bit k: stack[k] is a boolean
    bool called = false;
    const Instruction* const instructions = code.code.data();
    const uint32_t end = static_cast<uint32_t>(code.code.size());
    uint32_t pc = 0;
    while (pc < end) {
        const Instruction in = instructions[pc];
        double y = 0.0;
        switch (in.op) {
            case Op::PushNumber:
                stack[depth] = code.numbers[static_cast<std::size_t>(in.a)];
                booleans &= ~(1U << depth);
                ++depth;
                ++pc;
                continue;
            case Op::LoadVar:
                if (!readPlainNumber(interp.variables, in.a, stack[depth])) break;
                booleans &= ~(1U << depth);
                ++depth;
                ++pc;
                continue;
            case Op::Jump:
                pc = static_cast<uint32_t>(in.a);
                continue;
            case Op::Not:
                stack[depth - 1] = stack[depth - 1] != 0.0 ? 0.0 : 1.0;
                booleans |= 1U << (depth - 1);
                ++pc;
                continue;
            case Op::CallFunction: {
                // `general` takes each result that is not a plain number, and the value itself only at the end.
                called = true;
                ++pc;
                if (callFunction(interp, code, code.sites[static_cast<std::size_t>(in.a)], stack[depth], general)) {
                    booleans &= ~(1U << depth);
                    ++depth;
                    continue;
                }
                if (!isPlainOperand(general)) {
                    Value result = std::move(general);
                    handOver(interp, code, pc, stack, depth, booleans, &result, general);
                    return CallingRun::General;
                }
                stack[depth] = general.number;
                booleans = general.isBoolean ? booleans | 1U << depth : booleans & ~(1U << depth);
                ++depth;
                continue;
            }
            default: {
                const int index = static_cast<int>(in.op) - kFirstBinaryOp;
                const auto op = static_cast<BinaryOperator>(index);
                if (index < 0 || in.op > Op::Power || op == BinaryOperator::Not) break;
                // A right operand from the stack; a variable or number the instruction names. A boolean
                // operand counts as its number, as in the other runs.
                if (in.right == RightOperand::Stack) {
                    y = stack[depth - 1];
                } else if (in.right == RightOperand::Number) {
                    y = code.numbers[static_cast<std::size_t>(in.a)];
                } else if (!readPlainNumber(interp.variables, in.a, y)) {
                    break;
                }
                const uint32_t left = in.right == RightOperand::Stack ? depth - 2 : depth - 1;
                bool boolean = false;
                if (!plainOperatorRule(op, stack[left], y, stack[left], boolean)) break;
                booleans = boolean ? booleans | 1U << left : booleans & ~(1U << left);
                depth = left + 1;
                ++pc;
                continue;
            }
        }
        // The instruction at pc needs Values.
        if (!called) return CallingRun::NotTaken;
        handOver(interp, code, pc, stack, depth, booleans, nullptr, general);
        return CallingRun::General;
    }
    out = stack[0];
    isBoolean = booleans & 1U;
    return CallingRun::Plain;
}

}  // namespace

// The calling run, unless the code gave it up before or its stack is too deep for it.
CallingRun tryCalling(Interpreter& interp, const ExprCode& code, double& out, bool& isBoolean, Value& general) {
    if (code.callsGeneralOnly || code.maxDepth > kPlainDepth) return CallingRun::NotTaken;
    const CallingRun how = executeCalling(interp, code, out, isBoolean, general);
    if (how == CallingRun::NotTaken) code.callsGeneralOnly = true;
    return how;
}

namespace {

// The one instruction of an expression that is a number or a numeric variable holding a plain number.
inline bool singlePlainNumber(Interpreter& interp, const ExprCode& code, double& x) {
    if (code.code.size() != 1) return false;
    const Instruction& in = code.code.front();
    if (in.op == Op::PushNumber) {
        x = code.numbers[static_cast<std::size_t>(in.a)];
        return true;
    }
    return in.op == Op::LoadVar && readPlainNumber(interp.variables, in.a, x);
}

}  // namespace

// The commonest whole expressions, a number or a numeric variable (a subscript, a FOR bound), a text literal
// (a PRINT item) and any other lone variable (a dictionary key) need no run.
Value runCode(Interpreter& interp, const ExprCode& code) {
    double x = 0.0;
    if (singlePlainNumber(interp, code, x)) return Value::fromNumber(x);
    if (code.code.size() == 1 && code.code.front().op == Op::PushValue)
        return code.constants[static_cast<std::size_t>(code.code.front().a)];
    if (code.code.size() == 1 && code.code.front().op == Op::LoadVar)
        return readVariable(interp.variables, interp.report, code.code.front().a);
    bool isBoolean = false;
    if (tryPlain(interp, code, x, isBoolean)) return isBoolean ? Value::fromBoolean(x != 0.0) : Value::fromNumber(x);
    // Code without calls gave the calling run up at its first run; it then builds no Value here.
    if (!code.callsGeneralOnly) {
        Value general;
        switch (tryCalling(interp, code, x, isBoolean, general)) {
            case CallingRun::Plain: return isBoolean ? Value::fromBoolean(x != 0.0) : Value::fromNumber(x);
            case CallingRun::General: return general;
            case CallingRun::NotTaken: break;
        }
    }
    return run(interp, code, 0, static_cast<uint32_t>(code.code.size()));
}

// The result is looked at where it lies, without moving it out of its slot.
double runNumber(Interpreter& interp, const ExprCode& code) {
    double x = 0.0;
    if (singlePlainNumber(interp, code, x)) return x;
    bool isBoolean = false;
    if (tryPlain(interp, code, x, isBoolean)) return x;
    // Code without calls gave the calling run up at its first run; it then builds no Value here.
    if (!code.callsGeneralOnly) {
        Value general;
        switch (tryCalling(interp, code, x, isBoolean, general)) {
            case CallingRun::Plain: return x;
            case CallingRun::General: return general.number;
            case CallingRun::NotTaken: break;
        }
    }
    CodeSlots slots(code.maxDepth);
    execute(interp, code, 0, static_cast<uint32_t>(code.code.size()), slots.base);
    return slots.base->number;
}

bool runCondition(Interpreter& interp, const ExprCode& code) {
    double x = 0.0;
    bool isBoolean = false;
    if (tryPlain(interp, code, x, isBoolean)) return x != 0.0;
    // Code without calls gave the calling run up at its first run; it then builds no Value here.
    if (!code.callsGeneralOnly) {
        Value general;
        switch (tryCalling(interp, code, x, isBoolean, general)) {
            case CallingRun::Plain: return x != 0.0;
            case CallingRun::General: return isTruthy(general);
            case CallingRun::NotTaken: break;
        }
    }
    CodeSlots slots(code.maxDepth);
    execute(interp, code, 0, static_cast<uint32_t>(code.code.size()), slots.base);
    return isTruthy(*slots.base);
}

bool runPlainNumber(Interpreter& interp, const ExprCode& code, double& out, bool& isBoolean) {
    isBoolean = false;
    if (code.plainCount != 0) return !code.generalOnly && runCompact(interp, code, out, isBoolean);
    if (singlePlainNumber(interp, code, out)) return true;
    return tryPlain(interp, code, out, isBoolean);
}

// An argument of plain numbers (the commonest argument of a FUNCTION) needs no slot frame either.
Value runRange(Interpreter& interp, const ExprCode& code, CodeRange range) {
    Value v;
    runRangeInto(interp, code, range, v);
    return v;
}

const std::string* argumentName(const CallContext& call, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= call.site.argumentNames.size()) return nullptr;
    const auto& name = call.site.argumentNames[static_cast<std::size_t>(index)];
    return name ? &*name : nullptr;
}

Value evaluateArgument(const CallContext& call, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= call.site.arguments.size()) return Value{};
    return runRange(call.interp, call.code, call.site.arguments[static_cast<std::size_t>(index)]);
}

int32_t& callHandle(const CallContext& call) { return call.site.handle; }

}  // namespace tarnwick
