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

struct CallFrame {
    int procedure = -1;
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
