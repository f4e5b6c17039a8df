// The statement record of MAT PRINT (also written MXPRINT as a statement).
#pragma once

#include <string>

#include "parser/statement.h"

namespace tarnwick {

struct MatPrintStmt : Stmt {
    MatPrintStmt() : Stmt(StmtKind::MatPrint) {}
    std::string name;  // as written, trimmed
    ExprPtr format;    // none when absent
};

}  // namespace tarnwick
