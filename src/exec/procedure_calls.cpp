// Procedure calls with dynamic scope: parameters, LOCAL names and a FUNCTION's result variable are ordinary
// global variables that a call saves on entry and restores on exit, so a body sees every variable of its callers
// that it does not shadow.
#include "exec/procedure_calls.h"

#include <algorithm>
#include <string>

#include "eval/evaluator.h"
#include "exec/exec_support.h"
#include "exec/record_statements.h"
#include "exec/run_loop.h"
#include "exec/stack_guard.h"
#include "runtime/value_text.h"
#include "runtime/variable_store.h"

namespace tarnwick {

namespace {

// What a variable of this name holds when a call takes it over without a value: "" for a string variable (a
// name ending in "$" or declared AS STRING), else 0.
Value emptyValueFor(const Interpreter& interp, int variableId) {
    return isStringVariable(interp.variables, variableId) ? Value::fromText({}) : Value{};
}

Value defaultResult(const Interpreter& interp, const Procedure& proc) {
    return proc.isFunction ? emptyValueFor(interp, proc.resultId) : Value{};
}

// The result is whatever the name variable holds when the body ends; a string variable gives its text, any
// other name the decoded text (boolean, rational, complex or number), whatever was stored there.
Value functionResult(Interpreter& interp, const Procedure& proc) {
    if (isStringVariable(interp.variables, proc.resultId)) {
        return Value::fromText(variableText(interp.variables, proc.resultId));
    }
    const VariableSlot& slot = interp.variables.slots[static_cast<size_t>(proc.resultId)];
    if (slot.holdsNumber) return Value::fromNumber(slot.number);
    return textToValue(interp.report, variableText(interp.variables, proc.resultId));
}

// Everything of the caller's position that the body moves: the statement list, its labels, the counter, and the
// tops of the run-time stacks. The tops come back too, so that loops, SELECT blocks and GOSUBs left open by
// EXIT or RETURN inside the body are dropped instead of being taken for the caller's.
struct CallerPosition {
    Program* program;
    const StepList* steps;
    const VarTable* labels;
    int64_t counter;
    int64_t forTop, loopTop, selectTop, gosubTop;
};

CallerPosition enterBody(Interpreter& interp, Procedure& proc) {
    const CallerPosition caller{interp.currentProgram, interp.currentSteps, interp.currentLabelTable,
                                interp.programCounter, interp.forTop,       interp.loopTop,
                                interp.selectTop,      interp.gosubTop};
    interp.currentProgram = &proc.body;
    interp.currentSteps = &proc.steps;
    interp.currentLabelTable = &proc.labels;
    interp.programCounter = 0;
    return caller;
}

// A stop inside the body ends the whole run: the caller's counter is then placed on haltIndex.
void leaveBody(Interpreter& interp, const CallerPosition& caller) {
    interp.currentProgram = caller.program;
    interp.currentSteps = caller.steps;
    interp.currentLabelTable = caller.labels;
    interp.programCounter = interp.report.runHalted ? haltIndex : caller.counter;
    interp.forTop = caller.forTop;
    interp.loopTop = caller.loopTop;
    interp.selectTop = caller.selectTop;
    interp.gosubTop = caller.gosubTop;
}

}  // namespace

namespace {

// Saved once per call, by exact name: variables are case-sensitive, so Half and half are two variables and both
// must come back.
void takeOver(Interpreter& interp, int64_t frameIndex, int variableId) {
    std::vector<SavedVar>& saved = interp.callStack[static_cast<size_t>(frameIndex)].saved;
    const bool alreadySaved =
        std::any_of(saved.begin(), saved.end(), [variableId](const SavedVar& s) { return s.variableId == variableId; });
    if (!alreadySaved) saved.push_back(SavedVar{variableId, saveSlot(interp.variables, variableId)});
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

Value callProcedure(Interpreter& interp, int procedure, const std::vector<Value>& args) {
    Procedure& proc = interp.procedures[static_cast<size_t>(procedure)];
    if (interp.report.runHalted) return defaultResult(interp, proc);
    // Beside the depth limit, the stack itself: calls whose statements nest expressions to the parser's limits
    // can use up the C++ stack before the 255th call.
    if (interp.callDepth >= kMaxCallDepth || !stackHasRoomForCall(interp)) {
        stopRun(interp, "Runtime error: Stack overflow (max recursion depth 255)");
        return defaultResult(interp, proc);
    }
    // All frames exist from the first call on, so a call creates no tables and frames never move.
    if (interp.callStack.size() < static_cast<size_t>(kMaxCallDepth)) interp.callStack.resize(kMaxCallDepth);
    const int64_t f = interp.callDepth++;
    CallFrame& frame = interp.callStack[static_cast<size_t>(f)];
    frame.procedure = procedure;
    frame.saved.clear();
    frame.exitRequested = false;

    if (proc.isFunction) saveAndSet(interp, f, proc.resultId, defaultResult(interp, proc));
    // Every parameter receives a copy (BYREF too); arguments beyond the parameters are ignored.
    for (size_t i = 0; i < proc.params.size(); ++i) {
        const int id = proc.params[i].variableId;
        // A record argument arrives as the record variable's name: the parameter becomes a record of the same
        // TYPE with a copy of each field, and then takes the name like any other argument.
        if (i < args.size()) passRecordArgument(interp, f, id, args[i]);
        saveAndSet(interp, f, id, i < args.size() ? args[i] : emptyValueFor(interp, id));
    }

    const CallerPosition caller = enterBody(interp, proc);
    runStatements(interp);
    Value result = proc.isFunction ? functionResult(interp, proc) : Value{};

    for (auto it = frame.saved.rbegin(); it != frame.saved.rend(); ++it) {
        restoreSlot(interp.variables, it->variableId, std::move(it->old));
    }
    frame.saved.clear();
    leaveBody(interp, caller);
    interp.callDepth = f;
    return result;
}

bool executeCall(Interpreter& interp, CallStmt& stmt) {
    if (stmt.procedure < 0) stmt.procedure = findProcedure(interp, stmt.name);
    if (stmt.procedure < 0) return stopRun(interp, "Runtime error: Undefined SUB: " + stmt.name);
    std::vector<Value> args;
    args.reserve(stmt.args.size());
    for (const ExprPtr& arg : stmt.args) args.push_back(evaluate(interp, arg.get()));
    // A FUNCTION may be called as a statement; its result is dropped.
    callProcedure(interp, stmt.procedure, args);
    // After a stop inside the body the counter already stands on haltIndex.
    return interp.report.runHalted;
}

bool executeLocal(Interpreter& interp, const LocalStmt& stmt) {
    if (interp.callDepth == 0) return stopRun(interp, "Runtime error: LOCAL can only be used inside SUB or FUNCTION");
    for (const int id : stmt.variableIds) saveAndSet(interp, interp.callDepth - 1, id, emptyValueFor(interp, id));
    return false;
}

bool executeExitProcedure(Interpreter& interp) {
    if (interp.callDepth == 0) return stopRun(interp, "Runtime error: EXIT SUB/FUNCTION outside procedure");
    interp.callStack[static_cast<size_t>(interp.callDepth - 1)].exitRequested = true;
    return false;
}

bool returnFromProcedure(Interpreter& interp, const ReturnStmt& stmt) {
    CallFrame& frame = interp.callStack[static_cast<size_t>(interp.callDepth - 1)];
    const Procedure& proc = interp.procedures[static_cast<size_t>(frame.procedure)];
    // The value goes into the result variable without the assignment's type check; in a SUB it is not evaluated.
    if (proc.isFunction && stmt.value)
        storeValue(interp.variables, interp.report, proc.resultId, evaluate(interp, stmt.value.get()));
    frame.exitRequested = true;
    return false;
}

}  // namespace tarnwick
