// Building the execution records of the statement families that run from them, out of the parsed statements
// whose expressions have their code.
#pragma once

#include <memory>
#include <utility>

#include "exec/statement_records.h"
#include "parser/statement.h"

namespace tarnwick {

// The record of `stmt`, added to `store` (an assignment's lives in its compiled statement); none for a
// statement with nothing to run (ELSE, END IF, NOP). A single-line IF's record holds those of the statements
// in its parts (nested ones too).
StatementRecord* buildRecord(RecordStore& store, Stmt& stmt);

// Shared by the builders of each family: the code of an expression (none when absent), and a new record of
// type R added to the store.
inline const ExprCode* codeOf(const ExprPtr& expr) { return expr ? expr->code : nullptr; }

template <typename R, typename... Arguments>
R& addRecord(RecordStore& store, Arguments... arguments) {
    auto record = std::make_unique<R>(arguments...);
    R& made = *record;
    store.push_back(std::move(record));
    return made;
}

}  // namespace tarnwick
