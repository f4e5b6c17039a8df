// The decoded form of a statement list that the run loop walks, one step a statement: the index the run goes on
// at when the statement lets the loop advance, and for the commonest statements (a plain number stored into a
// variable or an element, the test of an IF or ELSEIF block or of a single-line IF, WEND or LOOP going round
// again, NEXT)
// a step taken straight from their compiled code, the shortest expressions computed in the step itself.
// The compiler decodes each list (compiler/statement_steps.h); the run loop takes the steps.
#pragma once

#include <cstdint>
#include <vector>

#include "vm/opcodes.h"
#include "vm/plain_form.h"

namespace tarnwick {

struct Stmt;

enum class StepKind : uint8_t {
    General,       // executeStatement runs the statement
    StoreNumber,   // name = expression, into a numeric variable
    StoreElement,  // name(i [, j]) = expression
    BranchTest,    // the condition of an IF or ELSEIF block: on to the next branch when it fails
    LineIf,        // a single-line IF: its condition, then its THEN or ELSE part the general way
    WendAgain,     // WEND of a WHILE: back into the body while the WHILE's condition holds
    LoopAgain,     // LOOP WHILE or LOOP UNTIL: back to the DO while the loop goes on
    Next,          // NEXT
};

struct Step {
    StepKind kind = StepKind::General;
    Stmt* stmt = nullptr;
    const ExprCode* code = nullptr;  // the value stored, or the condition tested
    PlainForm form;                  // the same when it is one of the shortest expressions
    int64_t after = 0;               // where the run goes on when the statement lets the loop advance
    // BranchTest: the ELSEIF, ELSE or END IF taken when the test fails; WendAgain: the body's first statement;
    // LoopAgain: the DO.
    int64_t target = -1;
    bool untilTest = false;  // LoopAgain: the loop goes on while the condition fails (LOOP UNTIL)
};

using StepList = std::vector<Step>;

}  // namespace tarnwick
