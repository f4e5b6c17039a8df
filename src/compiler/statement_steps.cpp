// Decoding a statement list into the run loop's steps: the branch rule of IF blocks resolved per statement, and
// the statements whose compiled code the run loop takes directly.
#include "compiler/statement_steps.h"

#include <string>
#include <utility>

#include "compiler/record_builder.h"
#include "exec/interpreter.h"
#include "vm/disassembler.h"

namespace tarnwick {

namespace {

// After a statement that let the loop advance: when the next statement is the ELSEIF or ELSE of an IF block,
// the branch that just ran is over and control passes to the block's END IF.
int64_t indexAfter(const Program& program, int64_t index) {
    const int64_t next = index + 1;
    if (next >= static_cast<int64_t>(program.size())) return next;
    const Stmt* following = program[static_cast<size_t>(next)].get();
    if (!following) return next;
    switch (following->kind) {
        case StmtKind::ElseIf: {
            const int64_t end = static_cast<const ElseIfStmt*>(following)->endIfIndex;
            return end >= 0 ? end : next;
        }
        case StmtKind::Else: {
            const int64_t end = static_cast<const ElseStmt*>(following)->endIfIndex;
            return end >= 0 ? end : next;
        }
        default:
            return next;
    }
}

// An assignment takes a step of its own when it stores into a plain name: with "=" a number into a variable or
// an element, with a numeric compound operator into a variable. A record field target ("r.x"), a text variable
// and a compound operator on an element keep to their record's executor.
StepKind assignmentKind(const AssignRecord& record) {
    if (record.fieldTarget) return StepKind::Record;
    const bool subscripted = record.index1 != nullptr;
    if (record.op == CompoundOp::Assign)
        return subscripted ? StepKind::StoreElement : record.textName ? StepKind::Record : StepKind::StoreNumber;
    if (subscripted || record.textName || record.op == CompoundOp::Concat) return StepKind::Record;
    return StepKind::UpdateNumber;
}

// A step that runs `code`, when there is code and the statement takes a step of its own.
void decodeCode(Step& step, StepKind kind, const ExprCode* code, int64_t target) {
    if (kind == StepKind::General || kind == StepKind::Record || !code) return;
    step.kind = kind;
    step.code = code;
    step.form = decodePlainForm(*code);
    step.target = target;
}

// A step that computes `expr`, when it has code and the statement takes a step of its own.
void decodeExpression(Step& step, StepKind kind, const ExprNode* expr, int64_t target) {
    if (expr) decodeCode(step, kind, expr->code, target);
}

// The shortest form of an operand the step computes besides its main expression.
PlainForm operandForm(const ExprCode* code) { return code ? decodePlainForm(*code) : PlainForm{}; }

void decodeOperandCode(Step& step, const ExprCode* first, const ExprCode* second) {
    step.operands = std::make_unique<const std::array<PlainForm, 2>>(
        std::array<PlainForm, 2>{operandForm(first), operandForm(second)});
}

void decodeOperands(Step& step, const ExprNode* first, const ExprNode* second) {
    decodeOperandCode(step, first ? first->code : nullptr, second ? second->code : nullptr);
}

// An assignment's step: from its record, taken on doubles for the commonest stores.
void decodeAssignment(Step& step, const AssignRecord& record) {
    decodeCode(step, assignmentKind(record), record.value, -1);
    if (step.kind == StepKind::UpdateNumber) step.compound = static_cast<uint8_t>(record.op);
    if (step.kind == StepKind::StoreElement) decodeOperandCode(step, record.index1, record.index2);
}

// A WEND paired with its WHILE by block matching goes round by that WHILE's condition.
void decodeWend(Step& step, const Program& program, const WendStmt& wend) {
    const int64_t start = wend.loopStartIndex;
    if (start < 0 || start >= static_cast<int64_t>(program.size())) return;
    const Stmt* partner = program[static_cast<size_t>(start)].get();
    if (!partner || partner->kind != StmtKind::While) return;
    decodeExpression(step, StepKind::WendAgain, static_cast<const WhileStmt*>(partner)->condition.get(), start + 1);
}

// A statement whose family has records points at its record, also when it takes a step kind of its own: the
// record then runs when the step is not taken on doubles.
Step decode(RecordStore& records, const Program& program, Stmt* stmt) {
    Step step;
    if (!stmt) return step;
    StatementRecord* record = buildRecord(records, *stmt);
    if (record) {
        step.record = record;
        if (record->family == RecordFamily::Assign) decodeAssignment(step, static_cast<const AssignRecord&>(*record));
    }
    switch (stmt->kind) {
        case StmtKind::For: {
            auto& loop = static_cast<ForStmt&>(*stmt);
            if (!loop.limit || !loop.limit->code || !loop.step || !loop.step->code) break;
            decodeExpression(step, StepKind::ForEntry, loop.start.get(), -1);
            if (step.kind == StepKind::ForEntry) decodeOperands(step, loop.limit.get(), loop.step.get());
            break;
        }
        case StmtKind::While: {
            auto& loop = static_cast<WhileStmt&>(*stmt);
            decodeExpression(step, StepKind::LoopEntry, loop.condition.get(), loop.loopEndIndex + 1);
            break;
        }
        case StmtKind::Do: {
            auto& loop = static_cast<DoStmt&>(*stmt);
            if (loop.test == LoopTest::None) break;
            decodeExpression(step, StepKind::LoopEntry, loop.condition.get(), loop.loopEndIndex + 1);
            step.untilTest = loop.test == LoopTest::Until;
            break;
        }
        case StmtKind::Goto: step.kind = StepKind::Goto; break;
        case StmtKind::Gosub: step.kind = StepKind::Gosub; break;
        case StmtKind::If: {
            auto& branch = static_cast<IfStmt&>(*stmt);
            if (branch.isBlockForm())
                decodeExpression(step, StepKind::BranchTest, branch.condition.get(), branch.nextBranch);
            else
                decodeExpression(step, StepKind::LineIf, branch.condition.get(), -1);
            break;
        }
        case StmtKind::ElseIf: {
            auto& branch = static_cast<ElseIfStmt&>(*stmt);
            decodeExpression(step, StepKind::BranchTest, branch.condition.get(), branch.nextBranch);
            break;
        }
        case StmtKind::Wend: decodeWend(step, program, static_cast<WendStmt&>(*stmt)); break;
        case StmtKind::Loop: {
            auto& loop = static_cast<LoopStmt&>(*stmt);
            if (loop.test == LoopTest::None) break;
            decodeExpression(step, StepKind::LoopAgain, loop.condition.get(), loop.loopStartIndex);
            step.untilTest = loop.test == LoopTest::Until;
            break;
        }
        case StmtKind::Next: step.kind = StepKind::Next; break;
        case StmtKind::Else:
        case StmtKind::EndIf:
        case StmtKind::Nop: step.kind = StepKind::Pass; break;
        default: break;
    }
    if (record && step.kind == StepKind::General) step.kind = StepKind::Record;
    return step;
}

const char* kindName(StepKind kind) {
    switch (kind) {
        case StepKind::General: return "General";
        case StepKind::StoreNumber: return "StoreNumber";
        case StepKind::StoreElement: return "StoreElement";
        case StepKind::UpdateNumber: return "UpdateNumber";
        case StepKind::ForEntry: return "ForEntry";
        case StepKind::BranchTest: return "BranchTest";
        case StepKind::LineIf: return "LineIf";
        case StepKind::WendAgain: return "WendAgain";
        case StepKind::LoopAgain: return "LoopAgain";
        case StepKind::LoopEntry: return "LoopEntry";
        case StepKind::Next: return "Next";
        case StepKind::Goto: return "Goto";
        case StepKind::Gosub: return "Gosub";
        case StepKind::Pass: return "Pass";
        case StepKind::Record: return "Record";
    }
    return "?";
}

void listSteps(Interpreter& interp, const Program& program, const StepList& steps, std::string& out) {
    for (size_t i = 0; i < steps.size() && i < program.size(); ++i) {
        const Step& step = steps[i];
        out += std::to_string(i) + " (line " + std::to_string(program[i] ? program[i]->line : 0) + "): ";
        out += kindName(step.kind);
        if (step.untilTest) out += "  until";
        if (step.form.decoded) out += "  " + plainFormText(interp, step.form);
        if (step.operands) {
            for (const PlainForm& operand : *step.operands) {
                if (operand.decoded) out += "  ; " + plainFormText(interp, operand);
            }
        }
        if (step.target >= 0) out += "  -> " + std::to_string(step.target);
        if (step.after != static_cast<int64_t>(i) + 1) out += "  after " + std::to_string(step.after);
        out += '\n';
    }
}

}  // namespace

std::string listProgramSteps(Interpreter& interp, const Program& program) {
    std::string out;
    listSteps(interp, program, interp.mainSteps, out);
    for (Procedure& procedure : interp.procedures) {
        out += (procedure.isFunction ? "FUNCTION " : "SUB ") + procedure.name + "\n";
        listSteps(interp, procedure.body, procedure.steps, out);
    }
    return out;
}

namespace {

// Where the run goes on at `index` when what lies there passes straight on (ELSE, END IF, NOP): at the first
// statement beyond them, so that a branch ending or a failed test lands there at once.
int64_t pastPasses(const StepList& steps, int64_t index) {
    while (index >= 0 && index < static_cast<int64_t>(steps.size()) &&
           steps[static_cast<size_t>(index)].kind == StepKind::Pass)
        index = steps[static_cast<size_t>(index)].after;
    return index;
}

}  // namespace

StepList decodeSteps(RecordStore& records, Program& program) {
    StepList steps;
    steps.reserve(program.size());
    for (size_t i = 0; i < program.size(); ++i) {
        Step step = decode(records, program, program[i].get());
        step.after = indexAfter(program, static_cast<int64_t>(i));
        steps.push_back(std::move(step));
    }
    // Each Pass step's own `after` is beyond it, so the forwarding ends; the passes themselves keep theirs for
    // the jumps (GOTO, a label) that land on them.
    for (Step& step : steps) {
        if (step.kind == StepKind::Pass) continue;
        step.after = pastPasses(steps, step.after);
        if (step.target >= 0) step.target = pastPasses(steps, step.target);
    }
    return steps;
}

}  // namespace tarnwick
