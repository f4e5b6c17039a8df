// Execution of the dictionary statements DICT, DSET, DDEL / KEYREMOVE, DCLEAR and DKEYS.
#pragma once

#include "exec/interpreter.h"
#include "parser/dictionary_statements.h"

namespace tarnwick {

// Returns true when the statement stopped the run.
bool executeDictStatement(Interpreter& interp, DictStmt& stmt);

}  // namespace tarnwick
