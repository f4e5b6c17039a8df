// Statement records of the file channel statements: OPEN, CLOSE, and SEEK / KILL / NAME (one shape with an
// operation code).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "exec/statement_records.h"
#include "parser/statement.h"

namespace tarnwick {

// CLOSE takes at most this many channels; a longer list is a syntax error.
inline constexpr std::size_t kMaxCloseChannels = 16;

struct OpenStmt : Stmt {
    OpenStmt() : Stmt(StmtKind::Open) {}
    ExprPtr fileName;
    std::string mode;  // lower case: "input", "output", "append", "binary" or "random"
    ExprPtr channel;
};

struct CloseStmt : Stmt {
    CloseStmt() : Stmt(StmtKind::Close) {}
    std::vector<ExprPtr> channels;  // none: every channel
};

struct FileOpStmt : Stmt {
    FileOpStmt() : Stmt(StmtKind::FileOp) {}
    FileOp op = FileOp::Seek;
    ExprPtr first;   // SEEK: channel; KILL: path; NAME: old path
    ExprPtr second;  // SEEK: position; NAME: new path
};

}  // namespace tarnwick
