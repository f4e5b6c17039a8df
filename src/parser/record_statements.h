// Statement record of DIM name AS type and DIM name(bounds) AS type: a record variable, an array of records,
// or a variable of a primitive type (AS STRING makes the name string-typed). TYPE itself leaves a NOP.
#pragma once

#include <cstdint>
#include <string>

#include "parser/statement.h"

namespace tarnwick {

// typeName of a primitive type word: this prefix and the word in lower case ("__prim_string").
inline constexpr std::string_view kPrimitiveTypePrefix = "__prim_";

struct DimRecordStmt : Stmt {
    DimRecordStmt() : Stmt(StmtKind::DimRecord) {}
    std::string name;      // as written, trimmed
    std::string typeName;  // a declared TYPE's lower-cased name, or the prefix and the lower-cased type word
    bool isArray = false;
    ExprPtr lowerBound;  // array form only; none gives 0
    ExprPtr upperBound;  // array form only
    // Resolved on the first run: the variable's id and the type's index in the type table.
    int variableId = -1;
    int typeIndex = -1;
};

}  // namespace tarnwick
