// The decoded form of a statement list that the run loop walks, one step a statement: the index the run goes on
// at when the statement lets the loop advance, and for the commonest statements (a plain number stored into a
// variable or an element, the test of an IF or ELSEIF block) a step taken straight from their compiled code.
// The compiler decodes each list (compiler/statement_steps.h); the run loop takes the steps.
#pragma once

#include <cstdint>
#include <vector>

#include "vm/opcodes.h"

namespace tarnwick {

struct Stmt;

enum class StepKind : uint8_t {
    General,       // executeStatement runs the statement
    StoreNumber,   // name = expression, into a numeric variable
    StoreElement,  // name(i [, j]) = expression
    BranchTest,    // the condition of an IF or ELSEIF block: on to the next branch when it fails
};

struct Step {
    StepKind kind = StepKind::General;
    Stmt* stmt = nullptr;
    const ExprCode* code = nullptr;  // the value stored, or the condition tested
    int64_t after = 0;               // where the run goes on when the statement lets the loop advance
    int64_t nextBranch = -1;         // BranchTest: the ELSEIF, ELSE or END IF taken when the test fails
};

using StepList = std::vector<Step>;

}  // namespace tarnwick
