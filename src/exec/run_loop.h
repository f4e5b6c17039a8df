// The execution engine: the run loop over a statement list, the dispatch of one statement to its family,
// label jumps (GOTO, GOSUB), RETURN, and the statements that end or reset a run (END, STOP, SYSTEM, CLEAR).
#pragma once

#include "exec/control_records.h"
#include "exec/interpreter.h"
#include "exec/statement_records.h"

namespace tarnwick {

// Runs the main program's steps from statement 0 with empty FOR, loop and GOSUB stacks until the counter
// leaves them.
void runProgram(Interpreter& interp);

// Runs `interp.currentSteps` from `programCounter` until the counter leaves them, the run stops, or the running
// procedure body is told to end: the loop that the main program and procedure bodies share.
void runStatements(Interpreter& interp);

// Executes one statement from its execution record, by the record's family. True when the statement placed
// `programCounter` itself (a jump, a stop); false when the caller is to advance to the next statement.
bool executeRecord(Interpreter& interp, StatementRecord& record);

// Jumps to a label of the table in force. The label is looked up on the first jump and the statement index
// kept in the jump. An unknown label prints "Unknown label: " and returns false (execution goes on).
bool jumpToLabel(Interpreter& interp, LabelJump& jump);

}  // namespace tarnwick
