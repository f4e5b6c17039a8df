// DATA at run time: the items evaluated once before the first statement, READ taking them in order into
// variables, array elements and record fields, and RESTORE moving the read position.
#pragma once

#include "exec/interpreter.h"
#include "exec/statement_records.h"

namespace tarnwick {

// Evaluates every collected DATA item in source order into the run's DATA values and releases the expressions.
// Called once before the run, and only for a program without syntax errors.
void evaluateDataItems(Interpreter& interp);

bool executeRead(Interpreter& interp, ReadRecord& stmt);
bool executeRestore(Interpreter& interp, RestoreRecord& stmt);

}  // namespace tarnwick
