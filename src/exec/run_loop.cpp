// The run loop, the statement dispatch, label jumps (GOTO, GOSUB), RETURN and END, STOP, SYSTEM, CLEAR.
#include "exec/run_loop.h"

#include <cmath>
#include <cstdlib>

#include "exec/array_statements.h"
#include "exec/assignment.h"
#include "exec/console_statements.h"
#include "exec/control_flow.h"
#include "exec/element_targets.h"
#include "exec/data_statements.h"
#include "exec/dictionary_statements.h"
#include "exec/exec_support.h"
#include "exec/file_channels.h"
#include "exec/file_statements.h"
#include "exec/matrix_statements.h"
#include "exec/procedure_calls.h"
#include "exec/record_statements.h"
#include "exec/sound_statements.h"
#include "runtime/reporter.h"
#include "runtime/value_text.h"
#include "vm/compact_loop.h"
#include "vm/machine.h"

namespace tarnwick {

namespace {

constexpr int kStopColour = 12;
constexpr int kNormalColour = 7;

// Looks a label up in the table in force: the statement index, or kLabelUnknown.
int64_t resolveLabel(const Interpreter& interp, const std::string& label) {
    const size_t first = label.find_first_not_of(' ');
    if (first == std::string::npos || !interp.currentLabelTable) return kLabelUnknown;
    const std::string_view key = std::string_view(label).substr(first, label.find_last_not_of(' ') - first + 1);
    const std::string* index = interp.currentLabelTable->find(key);
    if (!index || index->empty()) return kLabelUnknown;
    const double number = parseNumber(*index);
    // A text that names no statement, NaN included, stops the list.
    const int64_t value = std::isnan(number) ? haltIndex : nearestInt64(number);
    return value >= 0 && value < haltIndex ? value : haltIndex;
}

bool executeGosub(Interpreter& interp, JumpRecord& record) {
    if (!pushEntry(interp.gosubStack, interp.gosubTop,
                   GosubEntry{interp.programCounter + 1, interp.forTop, interp.loopTop}))
        return stopRun(interp, "GOSUB nested too deeply");
    return jumpToLabel(interp, record.jump);
}

bool executeReturn(Interpreter& interp, const ReturnStmt& stmt) {
    if (interp.callDepth > 0) return returnFromProcedure(interp, stmt);
    if (interp.gosubTop < 0) return stopRun(interp, "RETURN without GOSUB");
    const GosubEntry& entry = interp.gosubStack[static_cast<size_t>(interp.gosubTop)];
    interp.forTop = entry.savedForTop;
    interp.loopTop = entry.savedLoopTop;
    interp.programCounter = entry.returnIndex;
    --interp.gosubTop;
    return true;
}

// The Break line is coloured on the console only; the recorded colours stay as they are.
bool executeStop(Interpreter& interp) {
    interp.report.console->setColours(kStopColour, kKeepColour);
    printLine(interp.report, "Break (STOP) at statement " + integerPrintForm(interp.programCounter));
    interp.report.console->setColours(kNormalColour, kKeepColour);
    endRun(interp);
    return true;
}

// Ends the process at once. Open files are closed and output is flushed first; the terminal modes are restored
// by the console's exit handler. An embedding host that keeps its process (the fuzz target) gets a stopped run
// instead. A file whose pending data could not be written makes it a failed run, whatever status was asked
// for, so that lost data never reads as success.
bool executeSystem(Interpreter& interp, const OperandRecord& record) {
    const int64_t code = record.operand ? floorToInt64(valueOf(interp, record.operand).number) : 0;
    const bool written = closeAllChannels(interp);
    if (!interp.systemEndsProcess) {
        if (written) endRun(interp);
        else haltRun(interp);
        return true;
    }
    interp.report.console->flush();
    // The process status keeps the low 8 bits, as the platform's exit does.
    std::exit(written ? static_cast<int>(code & 0xFF) : EXIT_FAILURE);
}

// CLEAR empties the variables (with the string markers and record instances), the arrays and the dictionaries,
// and closes every file; labels, the record types, the DATA values and read position, stacks, the position and
// the colours stay. A file whose pending data could not be written stops the run.
bool executeClear(Interpreter& interp) {
    clearVariables(interp.variables);
    clearArrays(interp.arrays);
    clearDicts(interp.dictionaries);
    if (closeAllChannels(interp)) return false;
    haltRun(interp);
    return true;
}

}  // namespace

bool jumpToLabel(Interpreter& interp, LabelJump& jump) {
    if (jump.target == kLabelUnresolved) jump.target = resolveLabel(interp, jump.label);
    if (jump.target == kLabelUnknown) {
        printLine(interp.report, "Unknown label: " + jump.label);
        return false;
    }
    interp.programCounter = jump.target;
    return true;
}

bool executeRecord(Interpreter& interp, StatementRecord& record) {
    switch (record.family) {
        case RecordFamily::Print:
            return executePrint(interp, static_cast<PrintRecord&>(record));
        case RecordFamily::Input:
            return executeInput(interp, static_cast<InputRecord&>(record));
        case RecordFamily::Locate:
            return executeLocate(interp, static_cast<TwoOperandRecord&>(record));
        case RecordFamily::Color:
            return executeColor(interp, static_cast<TwoOperandRecord&>(record));
        case RecordFamily::Dim:
            return executeDim(interp, static_cast<DimArraysRecord&>(record));
        case RecordFamily::Redim:
            return executeRedim(interp, static_cast<RedimRecord&>(record));
        case RecordFamily::Erase:
            return executeErase(interp, static_cast<EraseRecord&>(record));
        case RecordFamily::ArrayOp:
            return executeArrayOperation(interp, static_cast<ArrayOpRecord&>(record));
        case RecordFamily::Split:
            return executeSplit(interp, static_cast<SplitRecord&>(record));
        case RecordFamily::DimType:
            return executeDimType(interp, static_cast<DimTypeRecord&>(record));
        case RecordFamily::Dictionary:
            return executeDictStatement(interp, static_cast<DictRecord&>(record));
        case RecordFamily::MatPrint:
            return executeMatPrint(interp, static_cast<MatPrintRecord&>(record));
        case RecordFamily::Sound:
            return executeSoundStatement(interp, static_cast<SoundRecord&>(record));
        case RecordFamily::Read:
            return executeRead(interp, static_cast<ReadRecord&>(record));
        case RecordFamily::Restore:
            return executeRestore(interp, static_cast<RestoreRecord&>(record));
        case RecordFamily::Open:
            return executeOpen(interp, static_cast<OpenRecord&>(record));
        case RecordFamily::Close:
            return executeClose(interp, static_cast<CloseRecord&>(record));
        case RecordFamily::FileOp:
            return executeFileOp(interp, static_cast<FileOpRecord&>(record));

        case RecordFamily::Branch:
            return executeBranch(interp, static_cast<BranchRecord&>(record));
        case RecordFamily::LineIf:
            return executeLineIf(interp, static_cast<LineIfRecord&>(record));
        case RecordFamily::For:
            return executeFor(interp, static_cast<ForRecord&>(record));
        case RecordFamily::ForIn:
            return executeForIn(interp, static_cast<ForInRecord&>(record));
        case RecordFamily::Next:
            return executeNext(interp);
        case RecordFamily::While:
            return executeWhile(interp, static_cast<ConditionLoopRecord&>(record));
        case RecordFamily::Wend:
            return executeWend(interp, static_cast<ConditionLoopRecord&>(record));
        case RecordFamily::Do:
            return executeDo(interp, static_cast<ConditionLoopRecord&>(record));
        case RecordFamily::Loop:
            return executeLoop(interp, static_cast<ConditionLoopRecord&>(record));
        case RecordFamily::SelectCase:
            return executeSelectCase(interp, static_cast<SelectCaseRecord&>(record));
        case RecordFamily::Case:
            return executeCase(interp, static_cast<CaseRecord&>(record));
        case RecordFamily::EndSelect:
            return executeEndSelect(interp);
        case RecordFamily::Break:
            return executeBreak(interp, static_cast<OperandRecord&>(record));
        case RecordFamily::Continue:
            return executeContinue(interp, static_cast<OperandRecord&>(record));
        case RecordFamily::Goto:
            return jumpToLabel(interp, static_cast<JumpRecord&>(record).jump);
        case RecordFamily::Gosub:
            return executeGosub(interp, static_cast<JumpRecord&>(record));
        case RecordFamily::End:
            endRun(interp);
            return true;
        case RecordFamily::Stop:
            return executeStop(interp);
        case RecordFamily::System:
            return executeSystem(interp, static_cast<OperandRecord&>(record));
        case RecordFamily::Clear:
            return executeClear(interp);
        case RecordFamily::Inverse:
            return executeInverse(interp);
        case RecordFamily::Normal:
            return executeNormal(interp);
        case RecordFamily::Cls:
            return executeCls(interp);
        case RecordFamily::Beep:
            return executeBeep(interp);
    }
    return false;
}

// The families still on the parser's records: assignments and the procedure statements.
bool executeStatement(Interpreter& interp, Stmt& stmt) {
    switch (stmt.kind) {
        case StmtKind::Assign:
            return executeAssign(interp, static_cast<AssignStmt&>(stmt));
        case StmtKind::Swap:
            return executeSwap(interp, static_cast<SwapStmt&>(stmt));
        case StmtKind::Increment:
            return executeIncrement(interp, static_cast<IncrementStmt&>(stmt));
        case StmtKind::SubstringAssign:
            return executeSubstringAssign(interp, static_cast<SubstringAssignStmt&>(stmt));

        case StmtKind::Return:
            return executeReturn(interp, static_cast<ReturnStmt&>(stmt));
        case StmtKind::Call:
            return executeCall(interp, static_cast<CallStmt&>(stmt));
        case StmtKind::Local:
            return executeLocal(interp, static_cast<LocalStmt&>(stmt));
        case StmtKind::ExitProcedure:
            return executeExitProcedure(interp);

        // ELSE and END IF act through the run loop's branch rule and the IF family's jumps; NOP does nothing.
        // The families with execution records never come here: their steps and the parts of single-line IFs
        // run the records.
        default:
            return false;
    }
}

namespace {

// What a step taken from its compiled code did: nothing yet (the statement then runs the general way), ran on
// doubles alone and placed the counter where the run goes on (no user code ran, so nothing can have stopped
// the run or left the body without the counter showing it), or, after code that may have called a procedure,
// placed the counter itself or let the loop advance.
enum class StepResult { NotTaken, Done, Placed, Advance };

// The plain number an expression gives, computed in the step when it is one of the shortest, else by the
// machine's run on doubles; false, with nothing done that shows, when only the general form can give it (an
// expression that needed the general form once is not tried on doubles again).
[[gnu::always_inline]] inline bool plainNumber(Interpreter& interp, const PlainForm& form, const ExprCode& code,
                                               double& x, bool& isBoolean) {
    if (evaluatePlainForm(interp.variables, interp.arrays, code, form, x, isBoolean)) return true;
    if (code.generalOnly) return false;
    return code.plainCount != 0 ? runCompact(interp, code, x, isBoolean) : runPlainNumber(interp, code, x, isBoolean);
}

// The same for the step's main expression, with compact code run by the lean loop compiled in here: every kind
// of step takes its value through this one place (see takeStep), so the loop is compiled in once.
[[gnu::always_inline]] inline bool plainValue(Interpreter& interp, const Step& step, double& x, bool& isBoolean) {
    const ExprCode& code = *step.code;
    if (evaluatePlainForm(interp.variables, interp.arrays, code, step.form, x, isBoolean)) return true;
    if (code.generalOnly) return false;
    return code.plainCount != 0 ? runCompactHere(interp, interp.variables, interp.arrays, code, x, isBoolean)
                                : runPlainNumber(interp, code, x, isBoolean);
}

// An operand beside the step's main expression (a subscript, a FOR limit or step).
[[gnu::always_inline]] inline bool plainOperand(Interpreter& interp, const PlainForm& form, const ExprCode* code,
                                                double& x) {
    bool isBoolean = false;
    return code && plainNumber(interp, form, *code, x, isBoolean);
}

// The same for an operand the parser's record holds as a tree (an element store's subscript).
[[gnu::always_inline]] inline bool plainOperand(Interpreter& interp, const PlainForm& form, const ExprNode* expr,
                                                double& x) {
    return expr && plainOperand(interp, form, expr->code, x);
}

// A step that ran on doubles alone: the run goes on at `placed` when the statement placed the counter, else
// at the step's next statement.
[[gnu::always_inline]] inline StepResult done(Interpreter& interp, const Step& step, bool placed) {
    if (!placed) interp.programCounter = step.after;
    return StepResult::Done;
}

// a(i [, j]) = x with the subscripts computed on doubles; anything else (or a message to give) the general way.
[[gnu::always_inline]] inline StepResult storeElementStep(Interpreter& interp, const Step& step, double x) {
    auto& assign = *static_cast<AssignStmt*>(step.stmt);
    double i = 0.0, j = 0.0;
    const int64_t given = assign.index2 ? 2 : 1;
    if (plainOperand(interp, (*step.operands)[0], assign.index1.get(), i) &&
        (given == 1 || plainOperand(interp, (*step.operands)[1], assign.index2.get(), j)) &&
        storeNumberAt(interp, assign.name, assign.arrayHandle, given, i, j, x))
        return done(interp, step, false);
    return storeNumberInElement(interp, assign.name, assign.arrayHandle, assign.index1.get(), assign.index2.get(), x)
               ? StepResult::Placed
               : StepResult::Advance;
}

// name = value whose value calls a user FUNCTION (fib = fib(n - 1) + fib(n - 2)): the value run on doubles around
// the calls, then stored as the general form stores it. Before its first call the run gives up with nothing
// shown, and the statement then runs the general way.
[[gnu::noinline]] StepResult storeCalling(Interpreter& interp, const Step& step) {
    auto& assign = *static_cast<AssignStmt*>(step.stmt);
    double x = 0.0;
    bool isBoolean = false;
    Value value;
    switch (tryCalling(interp, *step.code, x, isBoolean, value)) {
        case CallingRun::NotTaken: return StepResult::NotTaken;
        case CallingRun::Plain:
            // The variable was numeric before the value was computed, which is what counts for a number.
            if (!isBoolean) {
                storeNumber(interp.variables, assign.variableId, x);
                return StepResult::Advance;
            }
            value = Value::fromBoolean(x != 0.0);
            break;
        case CallingRun::General: break;
    }
    return storeAssignedValue(interp, assign, value, true) ? StepResult::Placed : StepResult::Advance;
}

// NEXT of a counted loop that goes round again, computed in the step: the counter's number plus the step, stored
// with the 16-digit rounding, and the bound tested as executeNext tests it. A counter that holds no number, a
// FOR ... IN loop and the loop's end are left to executeNext, which then computes the same sum afresh.
[[gnu::always_inline]] inline bool nextGoesRound(Interpreter& interp) {
    if (interp.forTop < 0) return false;
    const ForEntry& entry = interp.forStack[static_cast<size_t>(interp.forTop)];
    const VariableSlot& slot = interp.variables.slots[static_cast<size_t>(entry.variableId)];
    if (entry.isArrayLoop || !slot.holdsNumber) return false;
    const double sum = slot.number + entry.step;
    if (!countedLoopGoesOn(entry, sum)) return false;
    storeNumber(interp.variables, entry.variableId, sum);
    interp.programCounter = entry.bodyStart;
    return true;
}

// Each step gives the same result, messages and order of evaluation as its statement's general form: a value
// that is no plain number (or a target that is no plain numeric variable) is left to the general form, which
// computes it afresh.
[[gnu::always_inline]] inline StepResult takeStep(Interpreter& interp, const Step& step) {
    double x = 0.0;
    bool isBoolean = false;
    // The steps that have an expression take its value on doubles first (nothing shows if it gives up).
    const bool plain = step.code && plainValue(interp, step, x, isBoolean);
    switch (step.kind) {
        case StepKind::StoreNumber: {
            const int id = static_cast<AssignStmt*>(step.stmt)->variableId;
            if (id < 0 || !isPlainNumericVariable(interp.variables, id)) return StepResult::NotTaken;
            if (!plain)
                return step.code->generalOnly && !step.code->callsGeneralOnly ? storeCalling(interp, step)
                                                                               : StepResult::NotTaken;
            if (isBoolean) return StepResult::NotTaken;
            storeNumber(interp.variables, id, x);
            return done(interp, step, false);
        }
        case StepKind::StoreElement:
            if (static_cast<AssignStmt*>(step.stmt)->variableId < 0 || !plain)
                return StepResult::NotTaken;
            return storeElementStep(interp, step, x);
        case StepKind::UpdateNumber: {
            // The current number is read after the operand, as the general form does.
            const int id = static_cast<AssignStmt*>(step.stmt)->variableId;
            if (id < 0 || !plain || isBoolean) return StepResult::NotTaken;
            const VariableSlot& slot = interp.variables.slots[static_cast<size_t>(id)];
            if (!slot.holdsNumber || !isPlainNumericVariable(interp.variables, id)) return StepResult::NotTaken;
            storeNumber(interp.variables, id, plainCompound(static_cast<CompoundOp>(step.compound), slot.number, x));
            return done(interp, step, false);
        }
        case StepKind::ForEntry: {
            auto& loop = *static_cast<ForRecord*>(step.record);
            double limit = 0.0, by = 0.0;
            if (!plain || !plainOperand(interp, (*step.operands)[0], loop.limit, limit) ||
                !plainOperand(interp, (*step.operands)[1], loop.step, by))
                return StepResult::NotTaken;
            return done(interp, step, enterFor(interp, loop, x, limit, by));
        }
        case StepKind::BranchTest: {
            bool holds = false;
            StepResult result = StepResult::Done;
            if (plain) holds = x != 0.0;
            else {
                holds = runCondition(interp, *step.code);
                result = StepResult::Advance;
            }
            if (holds || step.target < 0) {
                if (result == StepResult::Done) interp.programCounter = step.after;
                return result;
            }
            interp.programCounter = step.target;
            return result == StepResult::Done ? result : StepResult::Placed;
        }
        case StepKind::LineIf: {
            const bool holds = plain ? x != 0.0 : runCondition(interp, *step.code);
            return takeLineIf(interp, *static_cast<LineIfRecord*>(step.record), holds) ? StepResult::Placed
                                                                                       : StepResult::Advance;
        }
        case StepKind::LoopEntry: {
            if (!plain) return StepResult::NotTaken;
            const bool holds = (x != 0.0) != step.untilTest;
            const auto& loop = *static_cast<const ConditionLoopRecord*>(step.record);
            if (loop.family == RecordFamily::While) return done(interp, step, takeWhile(interp, loop, holds));
            return done(interp, step, takeDo(interp, loop, holds));
        }
        case StepKind::WendAgain:
        case StepKind::LoopAgain:
            // The loop's end (or a condition only the general form computes) is the statement's own.
            if (!plain || (x != 0.0) == step.untilTest) return StepResult::NotTaken;
            interp.programCounter = step.target;
            return StepResult::Done;
        case StepKind::Next:
            if (nextGoesRound(interp)) return StepResult::Done;
            return done(interp, step, executeNext(interp));
        case StepKind::Goto:
            return done(interp, step, jumpToLabel(interp, static_cast<JumpRecord*>(step.record)->jump));
        case StepKind::Gosub:
            return done(interp, step, executeGosub(interp, *static_cast<JumpRecord*>(step.record)));
        case StepKind::Pass:
            return done(interp, step, false);
        case StepKind::Record:
        case StepKind::General:
            break;
    }
    return StepResult::NotTaken;
}

// A step that was not taken on doubles: its statement from its execution record, or the general way. False
// when the run of the list ends.
bool runGeneralStep(Interpreter& interp, const StepList& steps, const Step& step, int64_t index, StepResult result) {
    if (result == StepResult::NotTaken) {
        // The statement and the record share the step's one pointer: a step on a record never has it null.
        if (!step.stmt) {
            interp.programCounter = index + 1;
            return true;
        }
        const bool placed =
            step.onRecord ? executeRecord(interp, *step.record) : executeStatement(interp, *step.stmt);
        result = placed ? StepResult::Placed : StepResult::Advance;
    }
    if (result == StepResult::Advance) {
        // A call within the statement may have moved the counter (a stop puts it past the end).
        const int64_t at = interp.programCounter;
        const int64_t size = static_cast<int64_t>(steps.size());
        interp.programCounter =
            at == index ? step.after : at >= 0 && at < size ? steps[static_cast<size_t>(at)].after : at + 1;
    }
    // A stop anywhere ends every level; EXIT and RETURN end only the running body.
    return !interp.report.runHalted && !procedureExitRequested(interp);
}

}  // namespace

void runStatements(Interpreter& interp) {
    // A body's statement list stays the running one until this loop ends: a call within it puts it back.
    const StepList& steps = *interp.currentSteps;
    const int64_t size = static_cast<int64_t>(steps.size());
    if (interp.report.runHalted || procedureExitRequested(interp)) return;
    for (;;) {
        const int64_t index = interp.programCounter;
        if (index < 0 || index >= size) return;
        if (--interp.statementsLeft == 0) {
            endRun(interp);
            return;
        }
        const Step& step = steps[static_cast<size_t>(index)];
        const StepResult result = takeStep(interp, step);
        if (result != StepResult::Done && !runGeneralStep(interp, steps, step, index, result)) return;
    }
}

void runProgram(Interpreter& interp, Program& program) {
    interp.currentProgram = &program;
    interp.currentSteps = &interp.mainSteps;
    interp.forTop = -1;
    interp.loopTop = -1;
    interp.gosubTop = -1;
    interp.programCounter = 0;
    interp.report.runHalted = false;
    interp.report.stoppedByError = false;
    runStatements(interp);
}

}  // namespace tarnwick
