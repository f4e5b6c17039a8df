// Execution of the file channel statements (OPEN, CLOSE, SEEK, KILL, NAME) and of the file forms of PRINT,
// INPUT and LINE INPUT. Each returns true when it stopped the run.
#pragma once

#include "exec/interpreter.h"
#include "exec/statement_records.h"

namespace tarnwick {

bool executeOpen(Interpreter& interp, const OpenRecord& stmt);
bool executeClose(Interpreter& interp, const CloseRecord& stmt);
bool executeFileOp(Interpreter& interp, const FileOpRecord& stmt);

// PRINT #channel, items: the console's item rules written to the file, without colours, lines ending in CR LF.
bool executePrintToFile(Interpreter& interp, const PrintRecord& stmt);
// INPUT #channel, names and LINE INPUT #channel, name. The statement's variable ids are resolved.
bool executeInputFromFile(Interpreter& interp, const InputRecord& stmt);

}  // namespace tarnwick
