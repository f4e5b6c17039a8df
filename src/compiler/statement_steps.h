// Decoding a statement list into the run loop's steps, once its expressions have their code.
#pragma once

#include <string>

#include "exec/statement_steps.h"
#include "parser/statement.h"

namespace tarnwick {

struct Interpreter;

// One step for each statement of `program`; the execution records of its statements go into `records`.
StepList decodeSteps(RecordStore& records, Program& program);

// The steps of the main program and then of each procedure body under its name, one line a statement:
// "INDEX (line LINE): KIND", then the short expression computed in the step and, each after "; ", the short
// subscripts of an element store or the limit and step of a FOR, the statement a failed test or a loop going
// round continues at ("-> N") and, when it is not the next one, where the run goes on after it.
std::string listProgramSteps(Interpreter& interp, const Program& program);

}  // namespace tarnwick
