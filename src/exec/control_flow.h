// Structured control flow: IF / ELSEIF, single-line IF, FOR / NEXT, FOR ... IN, WHILE / WEND, DO / LOOP,
// SELECT CASE / CASE / END SELECT, BREAK and CONTINUE, each run from its execution record. Each returns true
// when it placed the program counter itself.
#pragma once

#include "exec/control_records.h"
#include "exec/interpreter.h"

namespace tarnwick {

// IF (block form) and ELSEIF.
bool executeBranch(Interpreter& interp, BranchRecord& record);
bool executeLineIf(Interpreter& interp, LineIfRecord& record);
// A single-line IF once its condition is known: the label jumped to or the THEN part run when it holds, the
// ELSE label or part (if any) when it does not.
bool takeLineIf(Interpreter& interp, LineIfRecord& record, bool condition);
bool executeFor(Interpreter& interp, ForRecord& record);
// A FOR loop once its start, limit and step are known.
bool enterFor(Interpreter& interp, ForRecord& record, double start, double limit, double step);
bool executeForIn(Interpreter& interp, ForInRecord& record);
bool executeNext(Interpreter& interp);
bool executeWhile(Interpreter& interp, const ConditionLoopRecord& record);
// WHILE once its condition is known.
bool takeWhile(Interpreter& interp, const ConditionLoopRecord& record, bool holds);
bool executeWend(Interpreter& interp, const ConditionLoopRecord& record);
bool executeDo(Interpreter& interp, const ConditionLoopRecord& record);
// DO once it is known whether the body runs (always for a DO without a test).
bool takeDo(Interpreter& interp, const ConditionLoopRecord& record, bool run);
bool executeLoop(Interpreter& interp, const ConditionLoopRecord& record);
bool executeSelectCase(Interpreter& interp, const SelectCaseRecord& record);
bool executeCase(Interpreter& interp, const CaseRecord& record);
bool executeEndSelect(Interpreter& interp);
bool executeBreak(Interpreter& interp, const OperandRecord& record);
bool executeContinue(Interpreter& interp, const OperandRecord& record);

}  // namespace tarnwick
