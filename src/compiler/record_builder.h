// Building the execution records of the statement families that run from them, out of the parsed statements
// whose expressions have their code.
#pragma once

#include "exec/statement_records.h"
#include "parser/statement.h"

namespace tarnwick {

// The record of `stmt`, added to `store`; none when the statement's family runs the general way. The records
// of the statements in a single-line IF's parts (nested ones too) go into their blocks.
StatementRecord* buildRecord(RecordStore& store, Stmt& stmt);

}  // namespace tarnwick
