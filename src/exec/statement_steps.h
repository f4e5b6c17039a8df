// The decoded form of a statement list that the run loop walks, one step a statement: the index the run goes on
// at when the statement lets the loop advance, and for the commonest statements (a plain number stored into a
// variable or an element, a compound operator on a numeric variable, the entry of a FOR loop, the test of an IF
// or ELSEIF block or of a single-line IF, WHILE, DO, WEND or LOOP going round again, NEXT, GOTO and GOSUB) a
// step taken straight from their compiled code, the shortest expressions computed in the step itself; for every
// other statement, a step that hands its execution record to its family's executor.
// The compiler decodes each list (compiler/statement_steps.h); the run loop takes the steps.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "exec/statement_records.h"
#include "vm/opcodes.h"
#include "vm/plain_form.h"

namespace tarnwick {

enum class StepKind : uint8_t {
    General,       // nothing to run (a statement the parser gave up on)
    StoreNumber,   // name = expression, into a numeric variable
    StoreElement,  // name(i [, j]) = expression
    UpdateNumber,  // name += expression (and -=, *=, /=, \=, ^=), on a numeric variable
    ForEntry,      // FOR name = start TO limit [STEP step]
    BranchTest,    // the condition of an IF or ELSEIF block: on to the next branch when it fails
    LineIf,        // a single-line IF: its condition, then its THEN or ELSE part the general way
    WendAgain,     // WEND of a WHILE: back into the body while the WHILE's condition holds
    LoopAgain,     // LOOP WHILE or LOOP UNTIL: back to the DO while the loop goes on
    LoopEntry,     // WHILE, or DO WHILE / DO UNTIL: its test, with the loop already active (gone round again)
    Next,          // NEXT
    Goto,          // GOTO label
    Gosub,         // GOSUB label
    Pass,          // ELSE, END IF and NOP (a definition, DATA, END TYPE): nothing to do but go on
    Record,        // a statement of a family with an execution record: the family's executor runs the record
};

struct Step {
    StepKind kind = StepKind::General;
    // The statement's execution record (of a Record step, and of a step of another kind whose family has
    // records), which the family's executor runs when the step is not taken on doubles; none for a statement
    // with nothing to run.
    StatementRecord* record = nullptr;
    const ExprCode* code = nullptr;  // the value stored, or the condition tested
    PlainForm form;                  // the same when it is one of the shortest expressions
    // StoreElement: the subscripts, ForEntry: the limit and the step, each when it is one of the shortest. Kept
    // apart, as few steps have them: a long script of plain stores then costs a pointer a step, not two forms.
    std::unique_ptr<const std::array<PlainForm, 2>> operands;
    int64_t after = 0;               // where the run goes on when the statement lets the loop advance
    // BranchTest: the ELSEIF, ELSE or END IF taken when the test fails; WendAgain: the body's first statement;
    // LoopAgain: the DO; LoopEntry: the statement after the loop's end.
    int64_t target = -1;
    bool untilTest = false;  // LoopAgain, LoopEntry: the loop goes on while the condition fails (UNTIL)
    uint8_t compound = 0;    // UpdateNumber: the CompoundOp
};

using StepList = std::vector<Step>;

}  // namespace tarnwick
