// Structured control flow. Block partners (END IF, NEXT, WEND, LOOP, the next CASE) are index fields that
// block matching filled before the run; nothing is searched for here.
#include "exec/control_flow.h"

#include <cmath>
#include <span>

#include "exec/exec_support.h"
#include "exec/for_in_loop.h"
#include "exec/run_loop.h"
#include "exec/statement_steps.h"
#include "vm/operators.h"

namespace tarnwick {

namespace {

bool jumpTo(Interpreter& interp, int64_t index) {
    interp.programCounter = index;
    return true;
}

// An IF or ELSEIF whose condition failed goes on at its next branch: an ELSEIF (which tests its own
// condition), an ELSE (whose body follows) or the END IF.
bool jumpToNextBranch(Interpreter& interp, int64_t nextBranch) {
    if (nextBranch < 0) return false;
    return jumpTo(interp, nextBranch);
}

bool pushLoop(Interpreter& interp, bool isCounted, int64_t endIndex) {
    if (pushEntry(interp.loopStack, interp.loopTop, LoopEntry{isCounted, endIndex})) return true;
    stopRun(interp, "Loops nested too deeply");
    return false;
}

void popLoop(Interpreter& interp) {
    if (interp.loopTop >= 0) --interp.loopTop;
}

// Drops the innermost loop; a counted one takes its FOR entry along. Returns the loop's end index.
int64_t dropInnermostLoop(Interpreter& interp) {
    const LoopEntry& entry = interp.loopStack[static_cast<size_t>(interp.loopTop)];
    if (entry.isCounted && interp.forTop >= 0) --interp.forTop;
    --interp.loopTop;
    return entry.endIndex;
}

// The loop level of BREAK and CONTINUE: 1 when absent. Stops the run (and gives 0) when it is below 1 or
// names more loops than are active.
int64_t loopLevel(Interpreter& interp, const OperandRecord& record, const char* keyword) {
    const int64_t n = record.operand ? floorToInt64(valueOf(interp, record.operand).number) : 1;
    if (n < 1) {
        stopRun(interp, std::string("Invalid ") + keyword + " level: " + integerPrintForm(n));
        return 0;
    }
    const int64_t active = interp.loopTop + 1;
    if (n > active) {
        stopRun(interp, std::string(keyword) + " " + integerPrintForm(n) + " exceeds active loop depth (" +
                            integerPrintForm(active) + ")");
        return 0;
    }
    return n;
}

// Texts compare byte by byte as unsigned values, the shorter first when one begins the other.
int compareTexts(const std::string& a, const std::string& b) { return a.compare(b); }

bool itemMatches(Interpreter& interp, const CaseItemRecord& item, int64_t selectIndex) {
    const Value a = valueOf(interp, item.first);
    const Value b = item.form == CaseForm::Range ? valueOf(interp, item.second) : Value{};
    // Read after evaluating: a FUNCTION called by an item may have grown the SELECT stack.
    const Value& s = interp.selectStack[static_cast<size_t>(selectIndex)].selector;
    const bool numbers = s.isNumber && a.isNumber;
    const bool texts = !s.isNumber && !a.isNumber;
    switch (item.form) {
        case CaseForm::Value:
            if (numbers) return s.number == a.number;
            return texts && s.text == a.text;
        case CaseForm::Range:
            if (numbers && b.isNumber) return a.number <= s.number && s.number <= b.number;
            return texts && !b.isNumber && compareTexts(s.text, a.text) >= 0 && compareTexts(s.text, b.text) <= 0;
        case CaseForm::Is:
            if (numbers) return relationRule(item.relation, s.number, a.number);
            return texts && relationRule(item.relation, compareTexts(s.text, a.text), 0);
    }
    return false;
}

// The statements of a THEN or ELSE part in turn, from their records. A stop inside a
// procedure called by one of them leaves the rest of the part unrun.
bool runPart(Interpreter& interp, std::span<StatementRecord* const> part) {
    for (StatementRecord* inner : part) {
        if (interp.report.runHalted) return true;
        if (executeRecord(interp, *inner)) return true;
    }
    return false;
}

// Whether a DO or LOOP test lets the loop go on; always for one without a test.
bool loopGoesOn(Interpreter& interp, const ConditionLoopRecord& record) {
    if (record.test == LoopTest::While) return conditionHolds(interp, record.condition);
    if (record.test == LoopTest::Until) return !conditionHolds(interp, record.condition);
    return true;
}

}  // namespace

bool executeBranch(Interpreter& interp, BranchRecord& record) {
    if (conditionHolds(interp, record.condition)) return false;
    return jumpToNextBranch(interp, record.nextBranch);
}

bool executeLineIf(Interpreter& interp, LineIfRecord& record) {
    return takeLineIf(interp, record, conditionHolds(interp, record.condition));
}

// A label is jumped to even when the condition stopped the run (the run loop then ends it); a part's statements
// are not run then.
bool takeLineIf(Interpreter& interp, LineIfRecord& record, bool condition) {
    if (!condition && !record.hasElse) return false;
    if (LineIfJumps* jumps = record.jumps.get()) {
        LabelJump& jump = condition ? jumps->thenJump : jumps->elseJump;
        if (!jump.label.empty()) return jumpToLabel(interp, jump);
    }
    const std::span<StatementRecord* const> parts(record.parts);
    return runPart(interp, condition ? parts.first(record.elseStart) : parts.subspan(record.elseStart));
}

bool executeFor(Interpreter& interp, ForRecord& record) {
    const double start = valueOf(interp, record.start).number;
    const double limit = valueOf(interp, record.limit).number;
    const double step = valueOf(interp, record.step).number;
    return enterFor(interp, record, start, limit, step);
}

// The body is always entered once: the limit is first tested by NEXT. A NaN start, limit or step is the
// exception: no value would ever pass NEXT's test, so the loop would never end; it ends before its body.
bool enterFor(Interpreter& interp, ForRecord& record, double start, double limit, double step) {
    const int id = resolveVariable(interp, record.variableId, record.variable);
    storeNumber(interp.variables, id, start);
    if (std::isnan(start) || std::isnan(limit) || std::isnan(step)) return jumpTo(interp, record.loopEndIndex + 1);
    if (!pushEntry(interp.forStack, interp.forTop, ForEntry{id, limit, step, interp.programCounter + 1}))
        return stopRun(interp, "FOR loops nested too deeply");
    if (!pushLoop(interp, true, record.loopEndIndex)) return true;
    return false;
}

// FOR ... IN walks a one-dimensional array; an empty one skips past its NEXT.
bool executeForIn(Interpreter& interp, ForInRecord& record) {
    ForEntry entry;
    if (!enterArrayLoop(interp, record, entry)) return true;
    if (!pushEntry(interp.forStack, interp.forTop, entry)) return stopRun(interp, "FOR loops nested too deeply");
    if (!pushLoop(interp, true, record.loopEndIndex)) return true;
    return false;
}

// The loop variable goes through its stored form at every step (16 significant digits), which is why
// FOR x = 0 TO 1 STEP 0.1 shows 0.7999999999999999 and ends with x = 1.1.
bool executeNext(Interpreter& interp) {
    if (interp.forTop < 0) return stopRun(interp, "NEXT without FOR");
    ForEntry& entry = interp.forStack[static_cast<size_t>(interp.forTop)];
    if (entry.isArrayLoop) {
        if (advanceArrayLoop(interp, entry)) return jumpTo(interp, entry.bodyStart);
        --interp.forTop;
        popLoop(interp);
        return false;
    }
    const double sum = storedNumber(interp, entry.variableId) + entry.step;
    storeNumber(interp.variables, entry.variableId, sum);
    // A loop variable set to NaN in the body ends the loop for the same reason.
    if (countedLoopGoesOn(entry, sum)) return jumpTo(interp, entry.bodyStart);
    --interp.forTop;
    popLoop(interp);
    return false;
}

bool executeWhile(Interpreter& interp, const ConditionLoopRecord& record) {
    return takeWhile(interp, record, conditionHolds(interp, record.condition));
}

bool takeWhile(Interpreter& interp, const ConditionLoopRecord& record, bool holds) {
    const int64_t end = record.partner;
    if (!holds) return jumpTo(interp, end + 1);
    // Entered again by a jump while already active: nothing more to push.
    if (interp.loopTop >= 0 && interp.loopStack[static_cast<size_t>(interp.loopTop)].endIndex == end) return false;
    return !pushLoop(interp, false, end);
}

// The partner WHILE's condition is read from its record, which the WHILE's step points at.
bool executeWend(Interpreter& interp, const ConditionLoopRecord& record) {
    const StepList& steps = *interp.currentSteps;
    const int64_t start = record.partner;
    // A WEND that block matching did not pair (one inside a single-line IF) has no WHILE to test: the loop ends.
    const Step* partner =
        start >= 0 && start < static_cast<int64_t>(steps.size()) ? &steps[static_cast<size_t>(start)] : nullptr;
    if (partner && partner->record && partner->record->family == RecordFamily::While &&
        conditionHolds(interp, static_cast<const ConditionLoopRecord*>(partner->record)->condition))
        return jumpTo(interp, start + 1);
    popLoop(interp);
    return false;
}

bool executeDo(Interpreter& interp, const ConditionLoopRecord& record) {
    return takeDo(interp, record, loopGoesOn(interp, record));
}

bool takeDo(Interpreter& interp, const ConditionLoopRecord& record, bool run) {
    const int64_t end = record.partner;
    const bool active = interp.loopTop >= 0 && !interp.loopStack[static_cast<size_t>(interp.loopTop)].isCounted &&
                        interp.loopStack[static_cast<size_t>(interp.loopTop)].endIndex == end;
    if (!run) {
        if (active) popLoop(interp);
        return jumpTo(interp, end + 1);
    }
    if (active) return false;
    return !pushLoop(interp, false, end);
}

// Goes back to the DO, which tests its own condition again.
bool executeLoop(Interpreter& interp, const ConditionLoopRecord& record) {
    if (loopGoesOn(interp, record)) return jumpTo(interp, record.partner);
    popLoop(interp);
    return false;
}

bool executeSelectCase(Interpreter& interp, const SelectCaseRecord& record) {
    Value selector = valueOf(interp, record.selector);
    if (!pushEntry(interp.selectStack, interp.selectTop, SelectEntry{std::move(selector), false}))
        return stopRun(interp, "SELECT CASE nested too deeply");
    return jumpTo(interp, record.firstCaseIndex);
}

bool executeCase(Interpreter& interp, const CaseRecord& record) {
    if (interp.selectTop < 0) return stopRun(interp, "CASE without SELECT CASE");
    const int64_t top = interp.selectTop;
    // A CASE reached after a body ran marks the end of that body.
    if (interp.selectStack[static_cast<size_t>(top)].matched) return jumpTo(interp, record.endSelectIndex);
    if (record.isElse) {
        interp.selectStack[static_cast<size_t>(top)].matched = true;
        return false;
    }
    for (const CaseItemRecord& item : record.items) {
        if (itemMatches(interp, item, top)) {
            interp.selectStack[static_cast<size_t>(top)].matched = true;
            return false;
        }
    }
    return jumpTo(interp, record.nextCaseIndex);
}

bool executeEndSelect(Interpreter& interp) {
    if (interp.selectTop >= 0) --interp.selectTop;
    return false;
}

// Leaves n loops and goes on after the NEXT, WEND or LOOP of the outermost of them.
bool executeBreak(Interpreter& interp, const OperandRecord& record) {
    const int64_t n = loopLevel(interp, record, "BREAK");
    if (n == 0) return true;
    int64_t endIndex = 0;
    for (int64_t i = 0; i < n; ++i) endIndex = dropInnermostLoop(interp);
    return jumpTo(interp, endIndex + 1);
}

// Leaves n - 1 loops and goes to the NEXT, WEND or LOOP of the n-th, which makes its next step.
bool executeContinue(Interpreter& interp, const OperandRecord& record) {
    const int64_t n = loopLevel(interp, record, "CONTINUE");
    if (n == 0) return true;
    for (int64_t i = 1; i < n; ++i) dropInnermostLoop(interp);
    return jumpTo(interp, interp.loopStack[static_cast<size_t>(interp.loopTop)].endIndex);
}

}  // namespace tarnwick
