// FOR v IN arr ... NEXT: the array side of the loop (checks, and the element stored in the loop variable at
// entry and at every NEXT). The FOR and loop stacks are handled with the counted FOR loop's.
#pragma once

#include "exec/control_records.h"
#include "exec/interpreter.h"
#include "exec/run_state.h"

namespace tarnwick {

// Checks the array and the loop variable's type and stores the first element. True when the body is to run,
// with `entry` ready to be pushed; false when the statement has placed the counter itself (a stop, or the
// statement after NEXT for an empty array).
bool enterArrayLoop(Interpreter& interp, ForInRecord& record, ForEntry& entry);

// NEXT of an array loop: moves to the next position and stores its element in the loop variable. False when
// every position fixed at entry has been visited (the loop ends).
bool advanceArrayLoop(Interpreter& interp, ForEntry& entry);

}  // namespace tarnwick
