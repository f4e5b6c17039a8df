// Executing MAT PRINT: the array listing of MXPRINT, as a statement.
#pragma once

#include "exec/interpreter.h"
#include "exec/statement_records.h"

namespace tarnwick {

// Never stops the run; false to go on.
bool executeMatPrint(Interpreter& interp, const MatPrintRecord& stmt);

}  // namespace tarnwick
