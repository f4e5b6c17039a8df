// The loops that run the compact form of an expression (PlainInstruction in vm/opcodes.h) on doubles. They
// are compiled into their callers: the machine's runCompact and the statement steps of the run loop, which
// take an expression's value this way without a call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "runtime/arrays.h"
#include "runtime/variable_store.h"
#include "vm/opcodes.h"
#include "vm/operators.h"
#include "vm/plain_form.h"

namespace tarnwick {

struct Interpreter;

// How a run of the compact form ended.
enum class CompactRun : uint8_t {
    GaveUp,   // an operand or a result needs Values: only the general run can give the value
    Number,   // the value is a plain number
    Boolean,  // the value is a comparison or logical result
    Full,     // the lean loop met what only the full loop does (a variable read the long way)
};

// The compact form comes in two loops of the same instructions: a lean one for the arithmetic, comparisons and
// logic, whole-number divisions of whole numbers and elements whose last subscript is computed (a(j), a(j + 1),
// t(i, j + 1)), whose instructions call nothing once an array's handle is known, so that it needs no frame to
// speak of, and the full one, which also reads elements subscripted otherwise, raises to powers, rounds the
// operands of \ and MOD and reads variables the long way.
// readPlainNumber's quick test in one compare: holdsNumber and numericName are neighbouring bytes, each 1 when
// set, so both are set exactly when the two bytes read together as 0x0101 (on either byte order).
static_assert(offsetof(VariableSlot, numericName) == offsetof(VariableSlot, holdsNumber) + 1);
[[gnu::always_inline]] inline bool holdsPlainNumber(const VariableSlot& slot) {
    uint16_t flags = 0;
    std::memcpy(&flags, reinterpret_cast<const unsigned char*>(&slot) + offsetof(VariableSlot, holdsNumber),
                sizeof flags);
    return flags == 0x0101;
}

template <PlainPlace kPlace, bool kLean>
[[gnu::always_inline]] inline bool compactOperand(const VariableStore& variables, const double* numbers,
                                                  const double* registers, int32_t operand, double& out) {
    if constexpr (kPlace == PlainPlace::Register) {
        out = registers[operand];
        return true;
    } else if constexpr (kPlace == PlainPlace::Number) {
        out = numbers[operand];
        return true;
    } else {
        // Written out here: the loop is too large for the compiler to inline readPlainNumber.
        const VariableSlot& slot = variables.slots[static_cast<std::size_t>(operand)];
        if (holdsPlainNumber(slot)) [[likely]] {
            out = slot.number;
            return true;
        }
        return !kLean && readPlainNumberSlow(variables, operand, out);
    }
}

// The instructions of the compact form, each with the same arguments: false when the run cannot go on.
template <BinaryOperator kOperator>
struct CompactOperator {
    template <PlainPlace kLeft, PlainPlace kRight, bool kLean>
    [[gnu::always_inline]] static bool apply(ArrayRegistry&, const ExprCode&, const VariableStore& variables,
                                             const double* numbers, double* registers, const PlainInstruction& in) {
        double a = 0.0, b = 0.0;
        bool isBoolean = false;
        return compactOperand<kLeft, kLean>(variables, numbers, registers, in.left, a) &&
               compactOperand<kRight, kLean>(variables, numbers, registers, in.right, b) &&
               plainOperatorRule(kOperator, a, b, registers[in.target], isBoolean);
    }
};

// \ and MOD in the lean loop: on operands that are whole numbers already, which need no rounding; the full loop
// does the others.
template <BinaryOperator kOperator>
struct CompactWholeDivision {
    template <PlainPlace kLeft, PlainPlace kRight, bool kLean>
    [[gnu::always_inline]] static bool apply(ArrayRegistry&, const ExprCode&, const VariableStore& variables,
                                             const double* numbers, double* registers, const PlainInstruction& in) {
        double a = 0.0, b = 0.0;
        int32_t x = 0, y = 0;
        return compactOperand<kLeft, kLean>(variables, numbers, registers, in.left, a) &&
               compactOperand<kRight, kLean>(variables, numbers, registers, in.right, b) && wholeInt32(a, x) &&
               wholeInt32(b, y) && wholeDivisionRule(kOperator, x, y, registers[in.target]);
    }
};

struct CompactNot {
    template <PlainPlace kLeft, PlainPlace, bool kLean>
    [[gnu::always_inline]] static bool apply(ArrayRegistry&, const ExprCode&, const VariableStore& variables,
                                             const double* numbers, double* registers, const PlainInstruction& in) {
        double a = 0.0;
        if (!compactOperand<kLeft, kLean>(variables, numbers, registers, in.left, a)) return false;
        registers[in.target] = a != 0.0 ? 0.0 : 1.0;
        return true;
    }
};

struct CompactElement {
    template <PlainPlace kLeft, PlainPlace kRight, bool kLean>
    [[gnu::always_inline]] static bool apply(ArrayRegistry& arrays, const ExprCode& code,
                                             const VariableStore& variables, const double* numbers,
                                             double* registers, const PlainInstruction& in) {
        const CallSite& site = code.sites[static_cast<std::size_t>(in.site)];
        double i = 0.0, j = 0.0;
        if (!compactOperand<kLeft, kLean>(variables, numbers, registers, in.left, i)) return false;
        if (site.argCount == 2 && !compactOperand<kRight, kLean>(variables, numbers, registers, in.right, j))
            return false;
        return plainElement(arrays, site, i, j, registers[in.target]);
    }
};

// The case of one operation and one shape of its operands.
#define TARNWICK_COMPACT_CASE(operation, kind, L, R)                                                               \
    case plainShape(operation, PlainPlace::L, PlainPlace::R):                                                    \
        if (!kind::template apply<PlainPlace::L, PlainPlace::R, kLean>(arrays, code, variables, numbers,          \
                                                                       registers, in))                           \
            return failed;                                                                                       \
        break;
#define TARNWICK_COMPACT_CASES(operation, kind)                \
    TARNWICK_COMPACT_CASE(operation, kind, Register, Register) \
    TARNWICK_COMPACT_CASE(operation, kind, Register, Variable) \
    TARNWICK_COMPACT_CASE(operation, kind, Register, Number)   \
    TARNWICK_COMPACT_CASE(operation, kind, Variable, Register) \
    TARNWICK_COMPACT_CASE(operation, kind, Variable, Variable) \
    TARNWICK_COMPACT_CASE(operation, kind, Variable, Number)   \
    TARNWICK_COMPACT_CASE(operation, kind, Number, Register)   \
    TARNWICK_COMPACT_CASE(operation, kind, Number, Variable)   \
    TARNWICK_COMPACT_CASE(operation, kind, Number, Number)
#define TARNWICK_COMPACT_OPERATOR(name) \
    TARNWICK_COMPACT_CASES(static_cast<int>(BinaryOperator::name), CompactOperator<BinaryOperator::name>)
// The operations of the lean loop: Not's right operand is always a register.
#define TARNWICK_LEAN_OPERATIONS                                                            \
    TARNWICK_COMPACT_OPERATOR(Or)                                                           \
    TARNWICK_COMPACT_OPERATOR(Xor)                                                          \
    TARNWICK_COMPACT_OPERATOR(And)                                                          \
    TARNWICK_COMPACT_OPERATOR(Equal)                                                        \
    TARNWICK_COMPACT_OPERATOR(NotEqual)                                                     \
    TARNWICK_COMPACT_OPERATOR(Less)                                                         \
    TARNWICK_COMPACT_OPERATOR(Greater)                                                      \
    TARNWICK_COMPACT_OPERATOR(LessEqual)                                                    \
    TARNWICK_COMPACT_OPERATOR(GreaterEqual)                                                 \
    TARNWICK_COMPACT_OPERATOR(Add)                                                          \
    TARNWICK_COMPACT_OPERATOR(Subtract)                                                     \
    TARNWICK_COMPACT_OPERATOR(Multiply)                                                     \
    TARNWICK_COMPACT_OPERATOR(Divide)                                                       \
    TARNWICK_COMPACT_CASE(static_cast<int>(BinaryOperator::Not), CompactNot, Register, Register) \
    TARNWICK_COMPACT_CASE(static_cast<int>(BinaryOperator::Not), CompactNot, Variable, Register) \
    TARNWICK_COMPACT_CASE(static_cast<int>(BinaryOperator::Not), CompactNot, Number, Register)

// Runs the compact form on doubles, one dispatch an instruction, on the operation and its operands' places
// together. Like executePlain it gives up at the first operand that is not a plain number, at an element it
// cannot read and at an integer division by zero, with nothing done that shows. The lean loop hands what it
// does not do to the full one, which runs the code afresh: nothing the lean loop did shows either.
template <bool kLean>
[[gnu::always_inline]] inline CompactRun compactLoop(const VariableStore& variables, ArrayRegistry& arrays,
                                                     const ExprCode& code, double& out) {
    constexpr CompactRun failed = kLean ? CompactRun::Full : CompactRun::GaveUp;
    double registers[kPlainDepth];
    const double* const numbers = code.numbers;
    const std::span<const PlainInstruction> plain = code.plainCode();
    for (const PlainInstruction& in : plain) {
        if constexpr (kLean) {
            switch (in.shape) {
                TARNWICK_LEAN_OPERATIONS
                TARNWICK_COMPACT_CASES(static_cast<int>(BinaryOperator::IntegerDivide),
                                       CompactWholeDivision<BinaryOperator::IntegerDivide>)
                TARNWICK_COMPACT_CASES(static_cast<int>(BinaryOperator::Mod), CompactWholeDivision<BinaryOperator::Mod>)
                TARNWICK_COMPACT_CASE(kPlainElement, CompactElement, Register, Register)
                TARNWICK_COMPACT_CASE(kPlainElement, CompactElement, Variable, Register)
                TARNWICK_COMPACT_CASE(kPlainElement, CompactElement, Number, Register)
                default: return CompactRun::Full;
            }
        } else {
            switch (in.shape) {
                TARNWICK_LEAN_OPERATIONS
                TARNWICK_COMPACT_OPERATOR(IntegerDivide)
                TARNWICK_COMPACT_OPERATOR(Mod)
                TARNWICK_COMPACT_OPERATOR(Power)
                TARNWICK_COMPACT_CASES(kPlainElement, CompactElement)
                default: return CompactRun::GaveUp;  // no other shape is built
            }
        }
    }
    out = registers[0];
    // Or to GreaterEqual, Not among them, leave a comparison or logical result.
    return plainOperation(plain.back().shape) <= static_cast<int>(BinaryOperator::GreaterEqual) ? CompactRun::Boolean
                                                                                      : CompactRun::Number;
}

#undef TARNWICK_LEAN_OPERATIONS
#undef TARNWICK_COMPACT_OPERATOR
#undef TARNWICK_COMPACT_CASES
#undef TARNWICK_COMPACT_CASE

// The full loop, out of line (machine.cpp): false, with the code marked for the Value machine, when it gives up.
bool runFullCompact(Interpreter& interp, const ExprCode& code, double& out, bool& isBoolean);

// The value of code that has a compact form (plainCount is not 0) and has not needed the Value machine before:
// the lean loop where it is compiled in, the full one when the lean one cannot give the value. `variables` and
// `arrays` are the interpreter's own.
[[gnu::always_inline]] inline bool runCompactHere(Interpreter& interp, const VariableStore& variables,
                                                  ArrayRegistry& arrays, const ExprCode& code, double& out,
                                                  bool& isBoolean) {
    if (!code.plainNeedsFull) {
        const CompactRun how = compactLoop<true>(variables, arrays, code, out);
        if (how != CompactRun::Full) [[likely]] {
            isBoolean = how == CompactRun::Boolean;
            return true;
        }
    }
    return runFullCompact(interp, code, out, isBoolean);
}

}  // namespace tarnwick
