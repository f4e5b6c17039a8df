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

// The value of one argument's code within `code`.
Value runRange(Interpreter& interp, const ExprCode& code, CodeRange range);

}  // namespace tarnwick
