// Statement records of READ and RESTORE. DATA leaves a NOP: its items go to the run's DATA list while parsing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "parser/statement.h"

namespace tarnwick {

// One READ target: a variable (p, p.x), or an element of an array (a(i), t(i, j), pts(i).x reads into the array
// pts.x). The name is joined with its field as written.
struct ReadTarget {
    std::string name;
    ExprPtr index1, index2;  // none for a variable
    int variableId = -1;     // variables: resolved while parsing
};

struct ReadStmt : Stmt {
    ReadStmt() : Stmt(StmtKind::Read) {}
    std::vector<ReadTarget> targets;
};

struct RestoreStmt : Stmt {
    RestoreStmt() : Stmt(StmtKind::Restore) {}
    std::string label;  // lower case; empty for a plain RESTORE
};

}  // namespace tarnwick
