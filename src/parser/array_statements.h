// Statement records of the array statements: DIM, REDIM, ERASE, SPLIT and the list operations PUSH/APPEND,
// POP, INSERT, DELETE, SORT and REVERSE (one record shape with an operation code, the execution record's).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "exec/statement_records.h"
#include "parser/statement.h"

namespace tarnwick {

// A DIM statement holds at most this many arrays, each with at most this many initial values; an ERASE at
// most this many names. Longer lists are syntax errors.
inline constexpr std::size_t kMaxDimArrays = 16;
inline constexpr std::size_t kMaxDimInitializers = 128;
inline constexpr std::size_t kMaxEraseNames = 16;

struct DimItem {
    std::string name;  // as written, trimmed
    // An absent lower bound is 0. An absent upper1 (empty parentheses) is the initializer count - 1.
    ExprPtr lower1, upper1, lower2, upper2;
    bool twoDimensions = false;
    std::vector<ExprPtr> initializers;
};

struct DimStmt : Stmt {
    DimStmt() : Stmt(StmtKind::Dim) {}
    std::vector<DimItem> items;
};

struct RedimStmt : Stmt {
    RedimStmt() : Stmt(StmtKind::Redim) {}
    bool preserve = false;
    std::string name;
    ExprPtr upper1, upper2;  // upper2 present for a two-dimensional request
};

struct EraseStmt : Stmt {
    EraseStmt() : Stmt(StmtKind::Erase) {}
    std::vector<std::string> names;
};

struct ArrayOpStmt : Stmt {
    ArrayOpStmt() : Stmt(StmtKind::ArrayStatement) {}
    ArrayOp op = ArrayOp::Push;
    std::string name;
    ExprPtr value;  // PUSH, INSERT
    ExprPtr index;  // INSERT, DELETE
    std::string target;  // POP's optional variable
    int targetId = -1;
    // SORT's optional range and key column.
    bool hasRange = false;
    ExprPtr from, to, column;
};

struct SplitStmt : Stmt {
    SplitStmt() : Stmt(StmtKind::Split) {}
    std::string destination;
    ExprPtr text, delimiter;
};

}  // namespace tarnwick
