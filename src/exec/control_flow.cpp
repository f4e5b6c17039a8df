// Structured control flow. Block partners (END IF, NEXT, WEND, LOOP, the next CASE) are index fields that
// block matching filled before the run; nothing is searched for here.
#include "exec/control_flow.h"

#include <cmath>

#include "eval/evaluator.h"
#include "exec/exec_support.h"
#include "exec/for_in_loop.h"
#include "exec/run_loop.h"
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
int64_t loopLevel(Interpreter& interp, const LevelStmt& stmt, const char* keyword) {
    const int64_t n = stmt.level ? floorToInt64(evaluate(interp, stmt.level.get()).number) : 1;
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

// The comparison operator a CASE IS relation names; Not (no comparison) for any other text.
BinaryOperator relationOperator(const std::string& relation) {
    if (relation == "=") return BinaryOperator::Equal;
    if (relation == "<>") return BinaryOperator::NotEqual;
    if (relation == "<") return BinaryOperator::Less;
    if (relation == "<=") return BinaryOperator::LessEqual;
    if (relation == ">") return BinaryOperator::Greater;
    if (relation == ">=") return BinaryOperator::GreaterEqual;
    return BinaryOperator::Not;
}

bool itemMatches(Interpreter& interp, const CaseItem& item, int64_t selectIndex) {
    const Value a = evaluate(interp, item.first.get());
    const Value b = item.form == CaseForm::Range ? evaluate(interp, item.second.get()) : Value{};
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
            if (numbers) return relationRule(relationOperator(item.relation), s.number, a.number);
            return texts && relationRule(relationOperator(item.relation), compareTexts(s.text, a.text), 0);
    }
    return false;
}

}  // namespace

bool executeIf(Interpreter& interp, IfStmt& stmt) {
    const bool condition = isTrue(interp, stmt.condition.get());
    if (stmt.isBlockForm()) return condition ? false : jumpToNextBranch(interp, stmt.nextBranch);
    return takeLineIf(interp, stmt, condition);
}

bool takeLineIf(Interpreter& interp, IfStmt& stmt, bool condition) {
    if (condition) {
        if (!stmt.label.empty()) return jumpToLabel(interp, stmt.label, stmt.labelTarget);
        return executeStatement(interp, *stmt.thenPart);
    }
    return stmt.elsePart ? executeStatement(interp, *stmt.elsePart) : false;
}

bool executeElseIf(Interpreter& interp, ElseIfStmt& stmt) {
    if (isTrue(interp, stmt.condition.get())) return false;
    return jumpToNextBranch(interp, stmt.nextBranch);
}

bool executeFor(Interpreter& interp, ForStmt& stmt) {
    const double start = evaluate(interp, stmt.start.get()).number;
    const double limit = evaluate(interp, stmt.limit.get()).number;
    const double step = evaluate(interp, stmt.step.get()).number;
    return enterFor(interp, stmt, start, limit, step);
}

// The body is always entered once: the limit is first tested by NEXT. A NaN start, limit or step is the
// exception: no value would ever pass NEXT's test, so the loop would never end; it ends before its body.
bool enterFor(Interpreter& interp, ForStmt& stmt, double start, double limit, double step) {
    const int id = resolveVariable(interp, stmt.variableId, stmt.variable);
    storeNumber(interp.variables, id, start);
    if (std::isnan(start) || std::isnan(limit) || std::isnan(step)) return jumpTo(interp, stmt.loopEndIndex + 1);
    if (!pushEntry(interp.forStack, interp.forTop, ForEntry{id, limit, step, interp.programCounter + 1}))
        return stopRun(interp, "FOR loops nested too deeply");
    if (!pushLoop(interp, true, stmt.loopEndIndex)) return true;
    return false;
}

// FOR ... IN walks a one-dimensional array; an empty one skips past its NEXT.
bool executeForIn(Interpreter& interp, ForInStmt& stmt) {
    ForEntry entry;
    if (!enterArrayLoop(interp, stmt, entry)) return true;
    if (!pushEntry(interp.forStack, interp.forTop, entry)) return stopRun(interp, "FOR loops nested too deeply");
    if (!pushLoop(interp, true, stmt.loopEndIndex)) return true;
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

bool executeWhile(Interpreter& interp, WhileStmt& stmt) { return takeWhile(interp, stmt, isTrue(interp, stmt.condition.get())); }

bool takeWhile(Interpreter& interp, WhileStmt& stmt, bool holds) {
    if (!holds) return jumpTo(interp, stmt.loopEndIndex + 1);
    // Entered again by a jump while already active: nothing more to push.
    if (interp.loopTop >= 0 && interp.loopStack[static_cast<size_t>(interp.loopTop)].endIndex == stmt.loopEndIndex)
        return false;
    return !pushLoop(interp, false, stmt.loopEndIndex);
}

bool executeWend(Interpreter& interp, WendStmt& stmt) {
    const Program& program = *interp.currentProgram;
    const int64_t start = stmt.loopStartIndex;
    // A WEND that block matching did not pair (one inside a single-line IF) has no WHILE to test: the loop ends.
    const Stmt* partner = start >= 0 && start < static_cast<int64_t>(program.size())
                              ? program[static_cast<size_t>(start)].get()
                              : nullptr;
    if (partner && partner->kind == StmtKind::While &&
        isTrue(interp, static_cast<const WhileStmt*>(partner)->condition.get()))
        return jumpTo(interp, start + 1);
    popLoop(interp);
    return false;
}

bool executeDo(Interpreter& interp, DoStmt& stmt) {
    bool run = true;
    if (stmt.test == LoopTest::While) run = isTrue(interp, stmt.condition.get());
    if (stmt.test == LoopTest::Until) run = !isTrue(interp, stmt.condition.get());
    return takeDo(interp, stmt, run);
}

bool takeDo(Interpreter& interp, DoStmt& stmt, bool run) {
    const bool active = interp.loopTop >= 0 && !interp.loopStack[static_cast<size_t>(interp.loopTop)].isCounted &&
                        interp.loopStack[static_cast<size_t>(interp.loopTop)].endIndex == stmt.loopEndIndex;
    if (!run) {
        if (active) popLoop(interp);
        return jumpTo(interp, stmt.loopEndIndex + 1);
    }
    if (active) return false;
    return !pushLoop(interp, false, stmt.loopEndIndex);
}

// Goes back to the DO, which tests its own condition again.
bool executeLoop(Interpreter& interp, LoopStmt& stmt) {
    bool again = true;
    if (stmt.test == LoopTest::While) again = isTrue(interp, stmt.condition.get());
    if (stmt.test == LoopTest::Until) again = !isTrue(interp, stmt.condition.get());
    if (again) return jumpTo(interp, stmt.loopStartIndex);
    popLoop(interp);
    return false;
}

bool executeSelectCase(Interpreter& interp, SelectCaseStmt& stmt) {
    Value selector = evaluate(interp, stmt.selector.get());
    if (!pushEntry(interp.selectStack, interp.selectTop, SelectEntry{std::move(selector), false}))
        return stopRun(interp, "SELECT CASE nested too deeply");
    return jumpTo(interp, stmt.firstCaseIndex);
}

bool executeCase(Interpreter& interp, CaseStmt& stmt) {
    if (interp.selectTop < 0) return stopRun(interp, "CASE without SELECT CASE");
    const int64_t top = interp.selectTop;
    // A CASE reached after a body ran marks the end of that body.
    if (interp.selectStack[static_cast<size_t>(top)].matched) return jumpTo(interp, stmt.endSelectIndex);
    if (stmt.isElse) {
        interp.selectStack[static_cast<size_t>(top)].matched = true;
        return false;
    }
    for (const CaseItem& item : stmt.items) {
        if (itemMatches(interp, item, top)) {
            interp.selectStack[static_cast<size_t>(top)].matched = true;
            return false;
        }
    }
    return jumpTo(interp, stmt.nextCaseIndex);
}

bool executeEndSelect(Interpreter& interp) {
    if (interp.selectTop >= 0) --interp.selectTop;
    return false;
}

// Leaves n loops and goes on after the NEXT, WEND or LOOP of the outermost of them.
bool executeBreak(Interpreter& interp, LevelStmt& stmt) {
    const int64_t n = loopLevel(interp, stmt, "BREAK");
    if (n == 0) return true;
    int64_t endIndex = 0;
    for (int64_t i = 0; i < n; ++i) endIndex = dropInnermostLoop(interp);
    return jumpTo(interp, endIndex + 1);
}

// Leaves n - 1 loops and goes to the NEXT, WEND or LOOP of the n-th, which makes its next step.
bool executeContinue(Interpreter& interp, LevelStmt& stmt) {
    const int64_t n = loopLevel(interp, stmt, "CONTINUE");
    if (n == 0) return true;
    for (int64_t i = 1; i < n; ++i) dropInnermostLoop(interp);
    return jumpTo(interp, interp.loopStack[static_cast<size_t>(interp.loopTop)].endIndex);
}

}  // namespace tarnwick
