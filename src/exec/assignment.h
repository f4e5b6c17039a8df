// The statements that change variables: LET and implicit assignment with the compound operators, INC / DEC
// and "++" / "--", SWAP, and the LEFT$ / MID$ / RIGHT$ statements.
#pragma once

#include "exec/interpreter.h"
#include "exec/statement_records.h"

namespace tarnwick {

// The plain numeric rule of a compound operator on the current number c and the operand r. Dividing by zero
// gives 0 without a message.
double plainCompound(CompoundOp op, double c, double r);

bool executeAssign(Interpreter& interp, AssignRecord& record);
// The end of name = value into a variable that is no record, once the value is computed: a plain number into a
// variable that was numeric before the value was computed, else the checked store by the variable's type now (a
// type mismatch stops the run). True when the run stopped.
bool storeAssignedValue(Interpreter& interp, const AssignRecord& record, Value& v, bool numericBefore);
bool executeIncrement(Interpreter& interp, IncrementRecord& record);
bool executeSwap(Interpreter& interp, SwapRecord& record);
bool executeSubstringAssign(Interpreter& interp, const SubstringRecord& record);

}  // namespace tarnwick
