// Executing MAT PRINT: the array listing of MXPRINT, as a statement.
#pragma once

#include "parser/matrix_statements.h"
#include "runtime/interpreter.h"

namespace tarnwick {

// Never stops the run; false to go on.
bool executeMatPrint(Interpreter& interp, const MatPrintStmt& stmt);

}  // namespace tarnwick
