// The statement record of the dictionary statements DICT, DSET, DDEL / KEYREMOVE, DCLEAR and DKEYS: one shape
// with an operation code (the execution record's).
#pragma once

#include <cstdint>
#include <string>

#include "exec/statement_records.h"
#include "parser/statement.h"

namespace tarnwick {

struct DictStmt : Stmt {
    DictStmt() : Stmt(StmtKind::DictStatement) {}
    DictOp op = DictOp::Create;
    std::string name;         // as written, trimmed
    std::string destination;  // DKEYS: the array that receives the keys
    ExprPtr key;    // DSET, DDEL
    ExprPtr value;  // DSET
};

}  // namespace tarnwick
