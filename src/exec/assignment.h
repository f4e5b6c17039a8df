// The statements that change variables: LET and implicit assignment with the compound operators, INC / DEC
// and "++" / "--", SWAP, and the LEFT$ / MID$ / RIGHT$ statements.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "exec/interpreter.h"
#include "parser/statement.h"

namespace tarnwick {

enum class CompoundOp : uint8_t { Assign, Add, Subtract, Multiply, Divide, IntegerDivide, Power, Concat };

// The operator of an assignment from its text ("" for "=", "+=" ... "&=").
CompoundOp compoundOpOf(std::string_view op);
// The plain numeric rule of a compound operator on the current number c and the operand r. Dividing by zero
// gives 0 without a message.
double plainCompound(CompoundOp op, double c, double r);

bool executeAssign(Interpreter& interp, AssignStmt& stmt);
// The end of name = value into a variable that is no record, once the value is computed: a plain number into a
// variable that was numeric before the value was computed, else the checked store by the variable's type now (a
// type mismatch stops the run). True when the run stopped.
bool storeAssignedValue(Interpreter& interp, AssignStmt& stmt, Value& v, bool numericBefore);
bool executeIncrement(Interpreter& interp, IncrementStmt& stmt);
bool executeSwap(Interpreter& interp, SwapStmt& stmt);
bool executeSubstringAssign(Interpreter& interp, SubstringAssignStmt& stmt);

}  // namespace tarnwick
