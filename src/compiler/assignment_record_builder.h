// Building the execution records of the assignment and procedure statements out of the parsed statements whose
// expressions have their code.
#pragma once

#include "exec/statement_records.h"
#include "parser/statement.h"

namespace tarnwick {

struct Interpreter;

// The compiled form of an assignment whose trees have their code: the record that takes the statement's place.
std::unique_ptr<CompiledAssignStmt> compileAssignment(Interpreter& interp, const AssignStmt& stmt);

// The record of an assignment or procedure statement: a compiled assignment's own record, or a new one added to
// `store`; none for a statement of any other family.
StatementRecord* buildAssignmentRecord(RecordStore& store, Stmt& stmt);

}  // namespace tarnwick
