// SUB and FUNCTION definitions as the run keeps them: the procedure table filled while parsing, and the call
// frames that record which variables each active call has taken over.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exec/statement_steps.h"
#include "parser/statement.h"
#include "runtime/var_table.h"
#include "runtime/variable_store.h"
#include "vm/machine.h"

namespace tarnwick {

struct Interpreter;

// A header keeps this many parameters; further ones are parsed and dropped.
inline constexpr std::size_t kMaxParameters = 16;
// Active calls at once. The 256th nested call stops the run instead of exhausting the stack.
inline constexpr int64_t kMaxCallDepth = 255;

struct Param {
    std::string name;  // as written; a global variable that the call takes over
    int variableId = -1;
    // BYREF is recorded, but every parameter receives a copy and nothing is written back: a BYREF write-back
    // would fight with the restore of the caller's variables when the call ends.
    bool byRef = false;
};

struct Procedure {
    std::string lowerName;  // the lookup key
    std::string name;       // as written; a FUNCTION's result variable has exactly this name
    int resultId = -1;      // the result variable (FUNCTIONs only)
    bool isFunction = false;
    std::vector<Param> params;
    Program body;
    StepList steps;  // the body's decoded steps
    VarTable labels;  // label -> index in `body`, as decimal text
};

// A variable's content as it was before the call took it over, and which call had taken it over before (the
// variable's mark, put back with it).
struct SavedVar {
    int variableId = -1;
    int32_t previousTaker = -1;
    SavedSlot old;
};

// Everything of the caller's position that the body moves: the statement list, its steps and labels, the
// counter, and the tops of the run-time stacks. The tops come back too, so that loops, SELECT blocks and GOSUBs
// left open by EXIT or RETURN inside the body are dropped instead of being taken for the caller's.
struct CallerPosition {
    Program* program = nullptr;
    const StepList* steps = nullptr;
    const VarTable* labels = nullptr;
    int64_t counter = 0;
    int64_t forTop = -1, loopTop = -1, selectTop = -1, gosubTop = -1;
};

// What happens when the body ends. A call that C++ code made (from an expression the Value machine runs, a
// statement without a step of its own) returns to that code; the run loop finishes the calls it entered itself.
enum class CallResume : uint8_t {
    Nested,     // the caller runs the body in a run loop of its own and takes the result
    Statement,  // CALL step: the loop goes on after the calling statement
    Store,      // an assignment's calling run: it goes on with the result, then the value is stored
};

struct CallFrame {
    int procedure = -1;
    CallerPosition caller;
    CallResume resume = CallResume::Nested;
    // Statement and Store: the calling step; Store: the calling run, waiting at its call for the result.
    const Step* step = nullptr;
    CallingRunState suspended;
    // Each variable at most once per call, in the order taken over; restored in reverse order. The first
    // `savedCount` entries are this call's; the entries beyond are kept from earlier calls, with their text
    // buffers, for the next calls to reuse.
    std::vector<SavedVar> saved;
    std::size_t savedCount = 0;
    // Set by EXIT SUB, EXIT FUNCTION and RETURN: the body ends before its next statement.
    bool exitRequested = false;
};

// The first procedure whose lower-cased name equals `name` (trimmed, any letter case), or -1. A later
// definition with the same name is kept but never found.
int findProcedure(const Interpreter& interp, std::string_view name);

}  // namespace tarnwick
