// Execution of the dictionary statements DICT, DSET, DDEL / KEYREMOVE, DCLEAR and DKEYS.
#pragma once

#include "exec/interpreter.h"
#include "exec/statement_records.h"

namespace tarnwick {

// Returns true when the statement stopped the run.
bool executeDictStatement(Interpreter& interp, DictRecord& stmt);

}  // namespace tarnwick
