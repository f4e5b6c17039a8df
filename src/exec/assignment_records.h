// The execution records of the statements that change variables (LET and implicit assignment with the compound
// operators, INC / DEC and "++" / "--", SWAP, the LEFT$ / MID$ / RIGHT$ statements) and of the procedure
// statements (CALL, LOCAL, EXIT SUB / FUNCTION, RETURN). A target is named by its variable id: the variable store
// keeps the name as written, which messages take from there, and an element target's array has that name too.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "exec/statement_records.h"
#include "vm/binary_operator.h"
#include "vm/opcodes.h"

namespace tarnwick {

// ---- Assignments ----

enum class CompoundOp : uint8_t { Assign, Add, Subtract, Multiply, Divide, IntegerDivide, Power, Concat };

// name = value, name op= value, a(i [, j]) = value, r.x = value, pts(i).x = value. A script of a million lines may
// hold a million of them, so the record keeps ids, flags and code alone (64 bytes) and lives in its statement
// (see CompiledAssignStmt, parser/statement.h) rather than in the record store.
struct AssignRecord : StatementRecord {
    AssignRecord() : StatementRecord(RecordFamily::Assign) {}
    CompoundOp op = CompoundOp::Assign;
    // s$ = s$ + t (or &) where t runs no user code: the operator, and `append` is the code of t.
    BinaryOperator appendOperator = BinaryOperator::Add;
    bool fieldTarget = false;  // the name has a ".field"
    bool textName = false;     // the name ends in "$"
    int variableId = -1;       // the name; for an element, the array's name
    int32_t arrayHandle = kNoArrayHandle;
    // The variable the value names when it is a lone variable (which a whole-record copy takes), else -1.
    int sourceId = -1;
    const ExprCode* value = nullptr;  // always present: a value the parser gave up on has code that reads 0
    const ExprCode* append = nullptr;
    const ExprCode* index1 = nullptr;  // none for a variable target
    const ExprCode* index2 = nullptr;
};

// INC / DEC name [(i [, j])] [, amount], name++ and name--.
struct IncrementRecord : StatementRecord {
    IncrementRecord() : StatementRecord(RecordFamily::Increment) {}
    bool isDecrement = false;
    int variableId = -1;
    int32_t arrayHandle = kNoArrayHandle;
    const ExprCode* amount = nullptr;  // none: 1
    const ExprCode* index1 = nullptr;  // none for a variable
    const ExprCode* index2 = nullptr;
};

// SWAP a, b: each side a variable, an element a(i), or a whole array a().
struct SwapSideRecord {
    int variableId = -1;
    int32_t arrayHandle = kNoArrayHandle;
    const ExprCode* index = nullptr;  // none for a variable or a whole array
};

struct SwapRecord : StatementRecord {
    SwapRecord() : StatementRecord(RecordFamily::Swap) {}
    SwapSideRecord first, second;
};

enum class SubstringWhich : uint8_t { Left = 1, Mid = 2, Right = 3 };

// LEFT$(name, n) = t, RIGHT$(name, n) = t, MID$(name, p [, n]) = t.
struct SubstringRecord : StatementRecord {
    SubstringRecord() : StatementRecord(RecordFamily::Substring) {}
    SubstringWhich which = SubstringWhich::Left;
    int variableId = -1;
    const ExprCode* position = nullptr;
    const ExprCode* length = nullptr;  // MID$ only; none: to the end
    const ExprCode* value = nullptr;
};

// ---- Procedure statements ----

// CALL name [args], a bare `name args`, `name(args)` and `name()`.
struct CallRecord : StatementRecord {
    CallRecord() : StatementRecord(RecordFamily::Call) {}
    std::string name;                    // lower case, for the look-up and the message of an unknown SUB
    int procedure = -1;                  // index in the procedure table, looked up on the first execution
    std::vector<const ExprCode*> args;   // an argument the parser gave up on has none, and is the number 0
};

struct LocalRecord : StatementRecord {
    LocalRecord() : StatementRecord(RecordFamily::Local) {}
    std::vector<int> variableIds;
};

// RETURN [value]: the end of a GOSUB, or of the running procedure's body.
struct ReturnRecord : StatementRecord {
    ReturnRecord() : StatementRecord(RecordFamily::Return) {}
    const ExprCode* value = nullptr;
};

// EXIT SUB and EXIT FUNCTION have nothing to keep: a StatementRecord of family ExitProcedure.

}  // namespace tarnwick
