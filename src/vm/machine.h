// The machine that runs compiled expressions.
#pragma once

#include "runtime/value.h"
#include "vm/opcodes.h"

namespace tarnwick {

struct Interpreter;

// The value of the whole code. Never fails: errors print one line and either give a default result or stop the
// run (haltRun) while the expression still completes.
Value runCode(Interpreter& interp, const ExprCode& code);

// The number of the code's value (what `.number` of runCode's value is), and whether the value is true as a
// condition (isTruthy), each without building the Value.
double runNumber(Interpreter& interp, const ExprCode& code);
bool runCondition(Interpreter& interp, const ExprCode& code);

// The value of the code as a plain number, when it is one and the code could be run on doubles alone; false
// (with nothing run that shows) when only runCode can give the value.
bool runPlainNumber(Interpreter& interp, const ExprCode& code, double& out, bool& isBoolean);

// The same for code that has a compact form (plainCount is not 0) and has not needed the Value machine before,
// which the statement steps call at once.
bool runCompact(Interpreter& interp, const ExprCode& code, double& out, bool& isBoolean);

// How the run on doubles that calls user FUNCTIONs ended.
enum class CallingRun {
    NotTaken,  // gave up before its first call, with nothing done that shows: only runCode can give the value
    Plain,     // the value is a plain number (or a boolean) in `out`
    General,   // a call had run when an operand or result needed Values: the Value machine finished the run and
               // the value is in `general`
};
// The value of code that calls user FUNCTIONs (fib(n - 1) + fib(n - 2)), run on doubles around the calls once
// the run on doubles alone has given the code up.
CallingRun tryCalling(Interpreter& interp, const ExprCode& code, double& out, bool& isBoolean, Value& general);

// The value of one argument's code within `code`.
Value runRange(Interpreter& interp, const ExprCode& code, CodeRange range);

}  // namespace tarnwick
