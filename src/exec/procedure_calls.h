// Running SUBs and FUNCTIONs: the call itself (parameters, the body, the result, the restore of every variable
// the call took over), and the statements that act on the running call: CALL, LOCAL, EXIT SUB / FUNCTION and
// RETURN inside a body.
#pragma once

#include <cstdint>

#include "eval/call_targets.h"
#include "exec/interpreter.h"
#include "exec/statement_records.h"
#include "runtime/value.h"

namespace tarnwick {

// Whether the running body has been told to end (EXIT SUB / FUNCTION, RETURN): the run loop then leaves it
// before taking its next statement. Never true in the main program.
inline bool procedureExitRequested(const Interpreter& interp) {
    return interp.callDepth > 0 && interp.callStack[static_cast<size_t>(interp.callDepth - 1)].exitRequested;
}

// Calls procedure `procedure` with arguments already evaluated (by the caller, in order). A FUNCTION's result,
// or the number 0 for a SUB, is handed back as callUserFunction hands it: true with a plain number in `number`,
// else false with the value in `result`. Once the run has stopped, every call gives its default result (0, or
// "" for a FUNCTION whose name ends in "$") without running anything.
bool callProcedure(Interpreter& interp, int procedure, const CallArguments& args, double& number, Value& result);

// Takes a variable over for the call of frame `frameIndex`: its content is saved the first time (and put back
// when the call ends), then the value is stored.
void saveAndSet(Interpreter& interp, int64_t frameIndex, int variableId, const Value& value);
// The same, taking the exact stored text of another variable (a record field passed to a parameter).
void saveAndCopy(Interpreter& interp, int64_t frameIndex, int variableId, int sourceId);

bool executeCall(Interpreter& interp, CallRecord& record);
bool executeLocal(Interpreter& interp, const LocalRecord& record);
bool executeExitProcedure(Interpreter& interp);
// RETURN while a call is active leaves the procedure (the GOSUB stack is not consulted); in a FUNCTION its
// value, if any, becomes the result.
bool returnFromProcedure(Interpreter& interp, const ReturnRecord& record);

}  // namespace tarnwick
