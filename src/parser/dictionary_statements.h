// The statement record of the dictionary statements DICT, DSET, DDEL / KEYREMOVE, DCLEAR and DKEYS: one shape
// with an operation code.
#pragma once

#include <cstdint>
#include <string>

#include "parser/statement.h"

namespace tarnwick {

// The language's own operation numbers.
enum class DictOp : uint8_t { Create = 0, Set = 1, Delete = 2, Clear = 3, Keys = 4 };

struct DictStmt : Stmt {
    DictStmt() : Stmt(StmtKind::DictStatement) {}
    DictOp op = DictOp::Create;
    std::string name;         // as written, trimmed
    int32_t handle = -1;      // the registry's handle of the name, once looked up
    std::string destination;  // DKEYS: the array that receives the keys
    int32_t destinationHandle = -1;
    ExprPtr key;    // DSET, DDEL
    ExprPtr value;  // DSET
};

}  // namespace tarnwick
