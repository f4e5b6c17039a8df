// The instruction set of compiled expressions, one line an instruction, and the compiled form they live in.
// The machine is a stack of Values: an instruction pops its operands (the right one on top) and pushes its
// result. Operand `a` is the instruction's one immediate; "site" names an entry of the code's call sites. A
// binary operator whose right operand is a variable or a number takes it from `a` instead of the stack (its
// `right` says which), saving the push and the pop of the commonest operands.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "runtime/value.h"

namespace tarnwick {

struct BuiltinEntry;

enum class Op : uint8_t {
    PushNumber,    // a: number index        push the plain number numbers[a]
    PushValue,     // a: constant index      push constants[a] (a text, boolean, imaginary or rational literal)
    LoadVar,       // a: variable id         push the variable's value (a plain number read inline)
    LoadName,      // a: site                push the value of a built-in read as a name (date$, time$, timer, rnd)
    Or,            //                        pop b, a; push a OR b (both sides always evaluated)
    Xor,           //                        pop b, a; push a XOR b
    And,           //                        pop b, a; push a AND b
    Not,           //                        pop x, push NOT x
    Equal,         //                        pop b, a; push a = b
    NotEqual,      //                        pop b, a; push a <> b
    Less,          //                        pop b, a; push a < b
    Greater,       //                        pop b, a; push a > b
    LessEqual,     //                        pop b, a; push a <= b
    GreaterEqual,  //                        pop b, a; push a >= b
    Concat,        //                        pop b, a; push a & b
    Add,           //                        pop b, a; push a + b (numbers inline, texts joined in a's buffer)
    Subtract,      //                        pop b, a; push a - b
    Multiply,      //                        pop b, a; push a * b
    Divide,        //                        pop b, a; push a / b (0 when b is 0)
    IntegerDivide, //                        pop b, a; push a \ b (message when b rounds to 0)
    Mod,           //                        pop b, a; push a MOD b (message when b rounds to 0)
    Power,         //                        pop b, a; push a ^ b
    Element,       // a: site                pop the pre-evaluated first arguments, push the array element they index
    CallBuiltin,   // a: site                pop the pre-evaluated first arguments, push what the built-in gives
    CallLending,   // a: site                pop the pre-evaluated first arguments that are no bare variables, lend
                   //                        or read those that are, push what the string built-in gives
    CallFunction,  // a: site                pop the pre-evaluated first arguments, push the user FUNCTION's result
    Jump,          // a: code index          continue at a (skips argument code that only its call runs)
};

// The operator instructions, Or to Power, are in the order of BinaryOperator's members, so that an operator and
// its instruction convert by an offset.
inline constexpr int kFirstBinaryOp = static_cast<int>(Op::Or);

// The deepest stack a code may need and still run on doubles first (on the machine's own frame).
inline constexpr uint32_t kPlainDepth = 32;

// Where a binary operator finds its right operand.
enum class RightOperand : uint8_t {
    Stack,     // popped from the stack
    Variable,  // the variable whose id is in a
    Number,    // numbers[a]
};

struct Instruction {
    Op op;
    RightOperand right = RightOperand::Stack;
    int32_t a = 0;
};

// Where an argument's code lies in the code array, so that a call can evaluate it (again) on its own.
struct CodeRange {
    uint32_t begin = 0;
    uint32_t end = 0;
};

// A call, element read or built-in name, resolved when compiled.
struct CallSite {
    std::string name;                    // lower case, as the messages show it
    const BuiltinEntry* builtin = nullptr;  // LoadName, CallBuiltin, CallLending
    int32_t function = -1;               // CallFunction: the procedure number
    int argCount = 0;
    std::vector<CodeRange> arguments;    // every argument's code
    // The name each argument is written as when it is a bare name (array and dictionary arguments).
    std::vector<std::optional<std::string>> argumentNames;
    // CallLending: the variable id of each of the first three arguments that is a bare variable, else -1.
    int32_t lendable[3] = {-1, -1, -1};
    // Arrays and dictionaries come and go at run time: the registry handle where the name was last found.
    mutable int32_t handle = -1;
};

// The compact form of an expression whose every instruction has a plain-number form: a register code, run on
// doubles by its own small loop (machine.cpp). Each instruction writes register `target` from its operands,
// each baked in as a register, a variable slot or a number, so `t = a - b * y` is two instructions and no push.
// Registers are the stack code's stack positions: the result lies in register 0.
//
//   binary operator (Or .. Power, not Not or &)   target = left OP right    the operator's plain rule
//   Not                                           target = NOT left        (right unused)
//   Element                                       target = site(left [, right])   an array element, `site`
//                                                 naming the call site; right unused with one subscript
enum class PlainPlace : uint8_t {
    Register,  // the register numbered by the operand
    Variable,  // the variable whose id is the operand, when it holds a plain number
    Number,    // numbers[operand]
};

// The operations of the compact form past the binary operators' own numbers (BinaryOperator's values).
inline constexpr int kPlainElement = 18;
inline constexpr int kPlainOperations = 19;

// An operation and the places of both operands in one number, the loop's one dispatch.
constexpr uint16_t plainShape(int operation, PlainPlace left, PlainPlace right) {
    return static_cast<uint16_t>(operation * 9 + static_cast<int>(left) * 3 + static_cast<int>(right));
}

constexpr int plainOperation(uint16_t shape) { return shape / 9; }
constexpr PlainPlace plainLeftPlace(uint16_t shape) { return static_cast<PlainPlace>(shape / 3 % 3); }
constexpr PlainPlace plainRightPlace(uint16_t shape) { return static_cast<PlainPlace>(shape % 3); }

struct PlainInstruction {
    uint16_t shape = 0;   // plainShape of the operation and the operands' places
    uint8_t target = 0;   // the register written
    uint8_t unused = 0;
    int32_t left = 0;
    int32_t right = 0;
    int32_t site = 0;     // Element: the call site
};

// The compiled form of one expression: views of its parts, which live in a CodeStore.
struct ExprCode {
    std::span<const Instruction> code;
    const double* numbers = nullptr;
    const Value* constants = nullptr;
    std::span<const CallSite> sites;
    uint32_t maxDepth = 1;                   // the most stack slots any run of the code needs
    // Set when a run on doubles alone (see machine.cpp) met an instruction or operand that needs Values, or
    // when the code's stack is too deep for it: later runs go to the Value machine at once.
    mutable bool generalOnly = false;
    // Set when the run on doubles that calls user FUNCTIONs (see machine.cpp) gave up before its first call:
    // later runs go to the Value machine at once.
    mutable bool callsGeneralOnly = false;
    // The length of the compact form, 0 when there is none (code of one or two instructions, code that needs
    // Values or is too deep). It lies in the store right after the instructions.
    uint16_t plainCount : 15 = 0;
    // Set when the compact form raises to powers or reads an element whose last subscript is a variable or a
    // number, which only the full loop of the compact form does.
    uint16_t plainNeedsFull : 1 = 0;

    std::span<const PlainInstruction> plainCode() const {
        return {reinterpret_cast<const PlainInstruction*>(code.data() + code.size()), plainCount};
    }
};

}  // namespace tarnwick
