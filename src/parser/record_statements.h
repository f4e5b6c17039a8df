// Statement record of DIM name AS type and DIM name(bounds) AS type: a record variable, an array of records,
// or a variable of a primitive type (AS STRING makes the name string-typed). TYPE itself leaves a NOP.
#pragma once

#include <cstdint>
#include <string>

#include "exec/statement_records.h"
#include "parser/statement.h"

namespace tarnwick {

struct DimRecordStmt : Stmt {
    DimRecordStmt() : Stmt(StmtKind::DimRecord) {}
    std::string name;      // as written, trimmed
    std::string typeName;  // a declared TYPE's lower-cased name, or the prefix and the lower-cased type word
    bool isArray = false;
    ExprPtr lowerBound;  // array form only; none gives 0
    ExprPtr upperBound;  // array form only
};

}  // namespace tarnwick
