// Statement records of the procedure statements that only run inside a body: LOCAL and EXIT SUB / FUNCTION.
// (Definitions leave a NOP behind; calls are CallStmt records.)
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "parser/statement.h"

namespace tarnwick {

// A LOCAL statement keeps this many names; further ones are parsed and dropped.
inline constexpr std::size_t kMaxLocalNames = 32;

struct LocalStmt : Stmt {
    LocalStmt() : Stmt(StmtKind::Local) {}
    std::vector<std::string> names;  // as written
    std::vector<int> variableIds;    // resolved while parsing, one per name
};

struct ExitProcedureStmt : Stmt {
    ExitProcedureStmt() : Stmt(StmtKind::ExitProcedure) {}
    bool isFunction = false;  // EXIT FUNCTION; either form leaves whatever procedure is running
};

}  // namespace tarnwick
