// Decoding a statement list into the run loop's steps, once its expressions have their code.
#pragma once

#include "exec/statement_steps.h"
#include "parser/statement.h"

namespace tarnwick {

// One step for each statement of `program`.
StepList decodeSteps(Program& program);

}  // namespace tarnwick
