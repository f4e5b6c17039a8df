// The statements that change variables: LET and implicit assignment with the compound operators, INC / DEC
// and "++" / "--", SWAP, and the LEFT$ / MID$ / RIGHT$ statements.
#pragma once

#include "exec/interpreter.h"
#include "parser/statement.h"

namespace tarnwick {

bool executeAssign(Interpreter& interp, AssignStmt& stmt);
bool executeIncrement(Interpreter& interp, IncrementStmt& stmt);
bool executeSwap(Interpreter& interp, SwapStmt& stmt);
bool executeSubstringAssign(Interpreter& interp, SubstringAssignStmt& stmt);

}  // namespace tarnwick
