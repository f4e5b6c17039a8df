// The record of a whole run: the execution layer's own state (counter, stacks, calls, DATA) beside the state
// of each layer below it, which code of those layers receives as the part it works on, never as this record.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/sound_output.h"
#include "exec/procedures.h"
#include "exec/run_state.h"
#include "exec/statement_records.h"
#include "parser/expr_node.h"
#include "runtime/arrays.h"
#include "runtime/channel_table.h"
#include "runtime/dictionaries.h"
#include "runtime/record_types.h"
#include "runtime/reporter.h"
#include "runtime/value.h"
#include "runtime/variable_store.h"
#include "vm/code_store.h"

namespace tarnwick {

struct Interpreter {
    // Driver: set by --batch / -b.
    bool batchMode = false;
    // Statement parser: parse errors counted by every parser, saturating at 65535.
    int64_t syntaxErrorCount = 0;
    // Set by the driver while a script is only checked: the "FILE:LINE: " that starts a syntax message about a
    // line of the tokenized text. Empty during a normal run, when messages keep their plain form.
    std::function<std::string(int64_t line)> placeOfLine;
    // Labels of the main program: label or line number (as written) -> statement index as decimal text.
    VarTable labelTable;
    // Labels for RESTORE: lower-cased label or line number -> number of DATA items before it, as decimal text.
    VarTable dataLabelTable;
    // DATA item expressions in source order, collected while parsing and evaluated once before the run.
    std::vector<std::unique_ptr<ExprNode>> dataItems;
    // The compiled code of every expression tree of the program, in one store of stable addresses: a tree keeps
    // only a pointer to its code.
    CodeStore expressionCode;
    // DATA values: the items evaluated once before the run, and the index of the next one READ takes.
    std::vector<Value> dataValues;
    int64_t dataPointer = 0;

    // Console services: the recorded "normal" text colours.
    int currentForeground = 7;
    int currentBackground = 0;
    // The console, and the flags every stop of the run raises.
    Reporter report;
    // Sound and timing: tones, waits, the wave player and the media device; none means no sound at all.
    SoundOutput* sound = nullptr;

    // Execution engine: index of the statement being run in the current statement list.
    int64_t programCounter = 0;
    // Execution engine: the label table in force (the main program's, or a procedure body's while it runs), and
    // the GOSUB returns.
    const VarTable* currentLabelTable = nullptr;
    // Execution engine: the decoded steps of the main program, and those of the statement list being run.
    StepList mainSteps;
    const StepList* currentSteps = nullptr;
    std::vector<GosubEntry> gosubStack;
    int64_t gosubTop = -1;

    // Structured control flow: active FOR loops, active loops of every kind, open SELECT CASE blocks.
    std::vector<ForEntry> forStack;
    int64_t forTop = -1;
    std::vector<LoopEntry> loopStack;
    int64_t loopTop = -1;
    std::vector<SelectEntry> selectStack;
    int64_t selectTop = -1;

    // Variable store: the scalar variables, string-type markers and record instances.
    VariableStore variables;
    // Arrays: every array of the run, in creation order.
    ArrayRegistry arrays;
    // Record types: the TYPE table, filled while parsing.
    RecordTypes recordTypes;
    // Dictionaries: every dictionary of the run, in creation order.
    DictRegistry dictionaries;
    // File channels #1 to #32.
    ChannelTable channels;

    // Procedures: every SUB and FUNCTION in definition order, one frame per active call (indexed by depth;
    // kept between calls so that a call creates no tables), and the number of active calls.
    std::vector<Procedure> procedures;
    std::vector<CallFrame> callStack;
    int64_t callDepth = 0;
    // Per variable id: the frame index of the innermost active call that has taken the variable over, or -1;
    // so that a call tells at once whether it has saved a variable already.
    std::vector<int32_t> takenOverBy;
    // The lowest C++ stack address at which a call may still start; 0 until the first call measures it.
    uintptr_t stackFloor = 0;

    // Built-in functions: the state of the pseudo-random generator behind RND (see eval/random.h).
    uint64_t randomState = 0;

    // Embedding (the fuzz target): statements left before the run stops quietly, so that an endless loop
    // ends, whether SYSTEM may end the process or only stops the run, and the longest text a script may
    // build (lowered there so that no single input spends its time copying hundreds of megabytes).
    uint64_t statementsLeft = UINT64_MAX;
    bool systemEndsProcess = true;
    size_t maxTextBytes = size_t{1} << 28;

    // Execution engine: the execution records of the statements of the main program and of the procedure bodies
    // that run from them (the steps point at them).
    RecordStore statementRecords;
};

// The program-counter value that stops the statement list being run.
inline constexpr int64_t haltIndex = 99999999;

// Ends the run as END and STOP do: the statement in progress completes, then the run loop sees the counter
// past the end.
inline void endRun(Interpreter& interp) {
    interp.programCounter = haltIndex;
    interp.report.runHalted = true;
}

// Stops the run after a runtime error: as endRun, and the run counts as failed.
inline void haltRun(Interpreter& interp) {
    endRun(interp);
    interp.report.stoppedByError = true;
}

}  // namespace tarnwick
