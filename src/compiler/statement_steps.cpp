// Decoding a statement list into the run loop's steps: the branch rule of IF blocks resolved per statement, and
// the statements whose compiled code the run loop takes directly.
#include "compiler/statement_steps.h"

#include <string>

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

// An assignment takes a step of its own when it stores with "=" into a plain name and its value has code. A
// record field target ("r.x") and a text variable keep to the general path.
StepKind assignmentKind(const AssignStmt& stmt) {
    if (!stmt.op.empty() || !stmt.expr || !stmt.expr->code) return StepKind::General;
    if (stmt.name.find('.') != std::string::npos) return StepKind::General;
    if (stmt.index1) return StepKind::StoreElement;
    return stmt.name.ends_with('$') ? StepKind::General : StepKind::StoreNumber;
}

// The test of an IF or ELSEIF block, when its condition has code.
void decodeBranch(Step& step, const ExprPtr& condition, int64_t nextBranch) {
    if (!condition || !condition->code) return;
    step.kind = StepKind::BranchTest;
    step.code = condition->code;
    step.nextBranch = nextBranch;
}

Step decode(Stmt* stmt) {
    Step step;
    step.stmt = stmt;
    if (!stmt) return step;
    switch (stmt->kind) {
        case StmtKind::Assign: {
            auto& assign = static_cast<AssignStmt&>(*stmt);
            step.kind = assignmentKind(assign);
            if (step.kind != StepKind::General) step.code = assign.expr->code;
            break;
        }
        case StmtKind::If: {
            auto& branch = static_cast<IfStmt&>(*stmt);
            if (branch.isBlockForm()) decodeBranch(step, branch.condition, branch.nextBranch);
            break;
        }
        case StmtKind::ElseIf: {
            auto& branch = static_cast<ElseIfStmt&>(*stmt);
            decodeBranch(step, branch.condition, branch.nextBranch);
            break;
        }
        default: break;
    }
    return step;
}

}  // namespace

StepList decodeSteps(Program& program) {
    StepList steps;
    steps.reserve(program.size());
    for (size_t i = 0; i < program.size(); ++i) {
        Step step = decode(program[i].get());
        step.after = indexAfter(program, static_cast<int64_t>(i));
        steps.push_back(step);
    }
    return steps;
}

}  // namespace tarnwick
