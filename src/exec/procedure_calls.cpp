// Procedure calls with dynamic scope: parameters, LOCAL names and a FUNCTION's result variable are ordinary
// global variables that a call saves on entry and restores on exit, so a body sees every variable of its callers
// that it does not shadow.
#include "exec/procedure_calls.h"

#include <algorithm>
#include <memory>
#include <string>

#include "exec/exec_support.h"
#include "exec/record_statements.h"
#include "exec/run_loop.h"
#include "exec/stack_guard.h"
#include "runtime/value_text.h"
#include "runtime/variable_store.h"
#include "vm/operators.h"
#include "vm/slot_arena.h"

namespace tarnwick {

namespace {

// What a variable of this name holds when a call takes it over without a value: "" for a string variable (a
// name ending in "$" or declared AS STRING), else 0.
inline void storeEmpty(VariableStore& store, int variableId) {
    if (isStringVariable(store, variableId)) {
        storeText(store, variableId, {});
    } else {
        storeNumber(store, variableId, 0.0);
    }
}

// The default result, handed back as callProcedure hands its results.
bool giveDefaultResult(const Interpreter& interp, const Procedure& proc, double& number, Value& result) {
    if (proc.isFunction && isStringVariable(interp.variables, proc.resultId)) {
        result = Value::fromText({});
        return false;
    }
    number = 0.0;
    return true;
}

// The result is whatever the name variable holds when the body ends; a string variable gives its text, any
// other name the decoded text (boolean, rational, complex or number), whatever was stored there. The commonest
// result, a numeric name holding a plain number, goes back as the number.
bool readResult(Interpreter& interp, const Procedure& proc, double& number, Value& result) {
    const VariableSlot& slot = interp.variables.slots[static_cast<size_t>(proc.resultId)];
    if (slot.holdsNumber && slot.numericName) {
        number = slot.number;
        return true;
    }
    if (isStringVariable(interp.variables, proc.resultId)) {
        result = Value::fromText(variableText(interp.variables, proc.resultId));
    } else {
        result = textToValue(interp.report, variableText(interp.variables, proc.resultId));
    }
    return false;
}

// Everything of the caller's position that the body moves: the steps, their labels, the counter, and the
// tops of the run-time stacks. The tops come back too, so that loops, SELECT blocks and GOSUBs left open by
// EXIT or RETURN inside the body are dropped instead of being taken for the caller's.
struct CallerPosition {
    const StepList* steps;
    const VarTable* labels;
    int64_t counter;
    int64_t forTop, loopTop, selectTop, gosubTop;
};

CallerPosition enterBody(Interpreter& interp, Procedure& proc) {
    const CallerPosition caller{interp.currentSteps, interp.currentLabelTable, interp.programCounter,
                                interp.forTop,       interp.loopTop,           interp.selectTop,
                                interp.gosubTop};
    interp.currentSteps = &proc.steps;
    interp.currentLabelTable = &proc.labels;
    interp.programCounter = 0;
    return caller;
}

// A stop inside the body ends the whole run: the caller's counter is then placed on haltIndex.
void leaveBody(Interpreter& interp, const CallerPosition& caller) {
    interp.currentSteps = caller.steps;
    interp.currentLabelTable = caller.labels;
    interp.programCounter = interp.report.runHalted ? haltIndex : caller.counter;
    interp.forTop = caller.forTop;
    interp.loopTop = caller.loopTop;
    interp.selectTop = caller.selectTop;
    interp.gosubTop = caller.gosubTop;
}

// Saved once per call, by exact name: variables are case-sensitive, so Half and half are two variables and both
// must come back, while a name that repeats (among the parameters, or as a parameter, LOCAL or the result
// variable at once, or LOCAL run again) is saved only the first time. Each variable carries the frame that last
// took it over, so the test needs no search; the mark goes back with the variable.
// The tables it writes are held as plain pointers while a call takes its variables over, and nothing can
// create a variable or take one over otherwise in the meantime; their rare growths are kept out of line.
[[gnu::noinline]] void growMarks(Interpreter& interp, size_t id) {
    interp.takenOverBy.resize(std::max(id + 1, interp.variables.slots.size()), -1);
}

[[gnu::noinline]] void growSaved(CallFrame& frame, size_t room) { frame.saved.resize(frame.savedCount + room); }

class TakeOver {
public:
    // Room for `room` variables taken over by frame `frameIndex`.
    [[gnu::always_inline]] TakeOver(Interpreter& interp, int64_t frameIndex, size_t room)
        : interp_(interp),
          frame_(interp.callStack[static_cast<size_t>(frameIndex)]),
          frameIndex_(static_cast<int32_t>(frameIndex)),
          count_(frame_.savedCount) {
        // Compared in bytes: the entries' size is no power of two, so counting them would divide, and a frame
        // that has saved nothing yet has no entries to point into.
        const auto* first = reinterpret_cast<const char*>(frame_.saved.data());
        const auto* end = reinterpret_cast<const char*>(std::to_address(frame_.saved.end()));
        if (static_cast<size_t>(end - first) < (count_ + room) * sizeof(SavedVar)) [[unlikely]]
            growSaved(frame_, room);
        saved_ = frame_.saved.data();
        slots_ = interp.variables.slots.data();
        marks_ = interp.takenOverBy.data();
        markCount_ = interp.takenOverBy.size();
    }
    ~TakeOver() { frame_.savedCount = count_; }
    TakeOver(const TakeOver&) = delete;
    TakeOver& operator=(const TakeOver&) = delete;

    // The variable's content set aside, the first time in this call.
    [[gnu::always_inline]] void operator()(int variableId) {
        const size_t id = static_cast<size_t>(variableId);
        if (id >= markCount_) [[unlikely]] {
            growMarks(interp_, id);
            marks_ = interp_.takenOverBy.data();
            markCount_ = interp_.takenOverBy.size();
        }
        if (marks_[id] == frameIndex_) return;
        SavedVar& entry = saved_[count_++];
        entry.variableId = variableId;
        entry.previousTaker = marks_[id];
        setAsideSlot(slots_[id], entry.old);
        marks_[id] = frameIndex_;
    }

private:
    Interpreter& interp_;
    CallFrame& frame_;
    int32_t frameIndex_;
    size_t count_;
    SavedVar* saved_ = nullptr;
    VariableSlot* slots_ = nullptr;
    int32_t* marks_ = nullptr;
    size_t markCount_ = 0;
};

[[gnu::always_inline]] inline void takeOver(Interpreter& interp, int64_t frameIndex, int variableId) {
    TakeOver(interp, frameIndex, 1)(variableId);
}

void restoreTakenOver(Interpreter& interp, CallFrame& frame) {
    VariableSlot* const slots = interp.variables.slots.data();
    int32_t* const marks = interp.takenOverBy.data();
    SavedVar* const first = frame.saved.data();
    for (SavedVar* entry = first + frame.savedCount; entry != first;) {
        --entry;
        putBackSlot(slots[static_cast<size_t>(entry->variableId)], entry->old);
        marks[static_cast<size_t>(entry->variableId)] = entry->previousTaker;
    }
    frame.savedCount = 0;
}

}  // namespace

void saveAndSet(Interpreter& interp, int64_t frameIndex, int variableId, const Value& value) {
    takeOver(interp, frameIndex, variableId);
    storeValue(interp.variables, interp.report, variableId, value);
}

void saveAndCopy(Interpreter& interp, int64_t frameIndex, int variableId, int sourceId) {
    takeOver(interp, frameIndex, variableId);
    copyVariable(interp.variables, variableId, sourceId);
}

namespace {

// The arguments given as Values, each taking its parameter over on its own: a record argument creates variables.
// A plain number is stored as storeValue would, without its other cases.
[[gnu::noinline]] void passValues(Interpreter& interp, int64_t frameIndex, const Procedure& proc,
                                  std::span<const Value> args, size_t given) {
    for (size_t i = 0; i < given; ++i) {
        const int id = proc.params[i].variableId;
        const Value& arg = args[i];
        if (isPlainOperand(arg) && !arg.isBoolean) {
            takeOver(interp, frameIndex, id);
            storeNumber(interp.variables, id, arg.number);
            continue;
        }
        // A record argument arrives as the record variable's name: the parameter becomes a record of the same
        // TYPE with a copy of each field, and then takes the name like any other argument.
        if (arg.isString()) passRecordArgument(interp, frameIndex, id, arg);
        saveAndSet(interp, frameIndex, id, arg);
    }
}

[[gnu::noinline]] void emptyParameters(Interpreter& interp, int64_t frameIndex, const Procedure& proc, size_t from) {
    for (size_t i = from; i < proc.params.size(); ++i) {
        const int id = proc.params[i].variableId;
        takeOver(interp, frameIndex, id);
        storeEmpty(interp.variables, id);
    }
}

// A FUNCTION's result variable starts empty, and the parameters take their arguments: every parameter receives
// a copy (BYREF too), arguments beyond the parameters are ignored and parameters beyond the arguments are empty.
// Plain numbers, the commonest arguments, are stored as storeValue would, without its other cases.
[[gnu::always_inline]] inline void takeOverNames(Interpreter& interp, int64_t frameIndex, const Procedure& proc,
                                                 const CallArguments& args) {
    const size_t given = std::min(args.count, proc.params.size());
    {
        TakeOver take(interp, frameIndex, given + 1);
        if (proc.isFunction) {
            take(proc.resultId);
            storeEmpty(interp.variables, proc.resultId);
        }
        if (args.numbers) {
            for (size_t i = 0; i < given; ++i) {
                const int id = proc.params[i].variableId;
                take(id);
                if (args.booleans >> i & 1U) [[unlikely]] {
                    storeValue(interp.variables, interp.report, id, Value::fromBoolean(args.numbers[i] != 0.0));
                } else {
                    storeNumber(interp.variables, id, args.numbers[i]);
                }
            }
        }
    }
    if (!args.numbers) passValues(interp, frameIndex, proc, args.values, given);
    if (given < proc.params.size()) [[unlikely]] emptyParameters(interp, frameIndex, proc, given);
}

}  // namespace

bool callProcedure(Interpreter& interp, int procedure, const CallArguments& args, double& number, Value& result) {
    Procedure& proc = interp.procedures[static_cast<size_t>(procedure)];
    if (interp.report.runHalted) return giveDefaultResult(interp, proc, number, result);
    // Beside the depth limit, the stack itself: calls whose statements nest expressions to the parser's limits
    // can use up the C++ stack before the 255th call.
    if (interp.callDepth >= kMaxCallDepth || !stackHasRoomForCall(interp)) {
        stopRun(interp, "Runtime error: Stack overflow (max recursion depth 255)");
        return giveDefaultResult(interp, proc, number, result);
    }
    // All frames exist from the first call on, so a call creates no tables and frames never move.
    if (interp.callStack.size() < static_cast<size_t>(kMaxCallDepth)) interp.callStack.resize(kMaxCallDepth);
    const int64_t f = interp.callDepth++;
    CallFrame& frame = interp.callStack[static_cast<size_t>(f)];
    frame.procedure = procedure;
    frame.exitRequested = false;

    takeOverNames(interp, f, proc, args);

    const CallerPosition caller = enterBody(interp, proc);
    runStatements(interp);
    bool plain = true;
    if (proc.isFunction) {
        plain = readResult(interp, proc, number, result);
    } else {
        number = 0.0;
    }
    restoreTakenOver(interp, frame);
    leaveBody(interp, caller);
    interp.callDepth = f;
    return plain;
}

bool executeCall(Interpreter& interp, CallRecord& record) {
    if (record.procedure < 0) record.procedure = findProcedure(interp, record.name);
    if (record.procedure < 0) return stopRun(interp, "Runtime error: Undefined SUB: " + record.name);
    // Arguments that all run on doubles go to the call as numbers. Otherwise the arguments, and the dropped
    // result, live in slots of the machine's arena, which the call reuses.
    const size_t count = record.args.size();
    double numbers[kMaxNumberArguments];
    uint32_t booleans = 0;
    size_t i = 0;
    bool isBoolean = false;
    while (i < count && i < kMaxNumberArguments && record.args[i] &&
           runPlainNumber(interp, *record.args[i], numbers[i], isBoolean)) {
        booleans |= static_cast<uint32_t>(isBoolean) << i;
        ++i;
    }
    // A FUNCTION may be called as a statement; its result is dropped.
    double dropped = 0.0;
    if (i == count) {
        Value droppedValue;
        callProcedure(interp, record.procedure, CallArguments::ofNumbers(numbers, booleans, count), dropped,
                      droppedValue);
    } else {
        SlotFrame slots(count + 1);
        numbersAsValues(numbers, booleans, i, slots.base);
        for (; i < count; ++i) slots.base[i] = valueOf(interp, record.args[i]);
        callProcedure(interp, record.procedure, CallArguments::ofValues(std::span<const Value>(slots.base, count)),
                      dropped, slots.base[count]);
    }
    // After a stop inside the body the counter already stands on haltIndex.
    return interp.report.runHalted;
}

bool executeLocal(Interpreter& interp, const LocalRecord& record) {
    if (interp.callDepth == 0) return stopRun(interp, "Runtime error: LOCAL can only be used inside SUB or FUNCTION");
    TakeOver take(interp, interp.callDepth - 1, record.variableIds.size());
    for (const int id : record.variableIds) {
        take(id);
        storeEmpty(interp.variables, id);
    }
    return false;
}

bool executeExitProcedure(Interpreter& interp) {
    if (interp.callDepth == 0) return stopRun(interp, "Runtime error: EXIT SUB/FUNCTION outside procedure");
    interp.callStack[static_cast<size_t>(interp.callDepth - 1)].exitRequested = true;
    return false;
}

bool returnFromProcedure(Interpreter& interp, const ReturnRecord& record) {
    CallFrame& frame = interp.callStack[static_cast<size_t>(interp.callDepth - 1)];
    const Procedure& proc = interp.procedures[static_cast<size_t>(frame.procedure)];
    // The value goes into the result variable without the assignment's type check; in a SUB it is not evaluated.
    if (proc.isFunction && record.value)
        storeValue(interp.variables, interp.report, proc.resultId, runCode(interp, *record.value));
    frame.exitRequested = true;
    return false;
}

}  // namespace tarnwick
