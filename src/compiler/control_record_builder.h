// Building the execution records of control flow, jumps and run ends out of the parsed statements, with the
// block partners that block matching found.
#pragma once

#include "exec/control_records.h"
#include "parser/statement.h"

namespace tarnwick {

// The record of a control-flow, jump or run-end statement (a single-line IF's with the records of the
// statements in its parts), added to `store`; none for a statement of another family.
StatementRecord* buildControlRecord(RecordStore& store, Stmt& stmt);

}  // namespace tarnwick
