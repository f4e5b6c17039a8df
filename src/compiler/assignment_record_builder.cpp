// The execution records of the assignment and procedure statements: ids and flags copied, each expression
// replaced by its compiled code.
#include "compiler/assignment_record_builder.h"

#include <utility>

#include "compiler/expr_compiler.h"
#include "compiler/program_compiler.h"
#include "compiler/record_builder.h"
#include "exec/interpreter.h"
#include "parser/procedure_statements.h"

namespace tarnwick {

namespace {

// The operator texts are "+=", "-=", "*=", "/=", "\\=", "^=" and "&=": the first character tells them apart.
CompoundOp compoundOpOf(std::string_view op) {
    switch (op.empty() ? '\0' : op[0]) {
        case '+': return CompoundOp::Add;
        case '-': return CompoundOp::Subtract;
        case '*': return CompoundOp::Multiply;
        case '/': return CompoundOp::Divide;
        case '\\': return CompoundOp::IntegerDivide;
        case '^': return CompoundOp::Power;
        case '&': return CompoundOp::Concat;
        default: return CompoundOp::Assign;
    }
}

// s$ = s$ + t (or &), where t runs no user FUNCTION (so s$ cannot change while t is evaluated), appends t in place
// when s$ holds text, evaluating only t: t gets code of its own. Which names are FUNCTIONs is known once the
// program is parsed, and an assignment compiled while parsing calls nothing at all.
void linkAppend(Interpreter& interp, const AssignStmt& stmt, AssignRecord& record) {
    const ExprNode* expr = stmt.expr.get();
    // A value the parser gave up on (`s$ = s$ +` with its operand missing) has no right side to append.
    if (!expr || !stmt.op.empty() || stmt.index1 || expr->kind != ExprKind::BinaryOp || !expr->right) return;
    if (expr->op != BinaryOperator::Add && expr->op != BinaryOperator::Concat) return;
    if (readsVariable(interp, expr->left.get()) != record.variableId || !cannotRunUserCode(interp, expr->right.get()))
        return;
    record.append = &attachCode(interp, *expr->right);
    record.appendOperator = expr->op;
}

StatementRecord& incrementRecord(RecordStore& store, const IncrementStmt& stmt) {
    auto& record = addRecord<IncrementRecord>(store);
    record.isDecrement = stmt.isDecrement;
    record.variableId = stmt.variableId;
    record.amount = codeOf(stmt.amount);
    record.index1 = codeOf(stmt.index1);
    record.index2 = codeOf(stmt.index2);
    return record;
}

StatementRecord& swapRecord(RecordStore& store, const SwapStmt& stmt) {
    auto& record = addRecord<SwapRecord>(store);
    record.first = SwapSideRecord{stmt.firstId, kNoArrayHandle, codeOf(stmt.firstIndex)};
    record.second = SwapSideRecord{stmt.secondId, kNoArrayHandle, codeOf(stmt.secondIndex)};
    return record;
}

StatementRecord& substringRecord(RecordStore& store, const SubstringAssignStmt& stmt) {
    auto& record = addRecord<SubstringRecord>(store);
    record.which = stmt.which;
    record.variableId = stmt.variableId;
    record.position = codeOf(stmt.position);
    record.length = codeOf(stmt.length);
    record.value = codeOf(stmt.value);
    return record;
}

StatementRecord& callRecord(RecordStore& store, const CallStmt& stmt) {
    auto& record = addRecord<CallRecord>(store);
    record.name = stmt.name;
    record.args.reserve(stmt.args.size());
    for (const ExprPtr& arg : stmt.args) record.args.push_back(codeOf(arg));
    return record;
}

}  // namespace

std::unique_ptr<CompiledAssignStmt> compileAssignment(Interpreter& interp, const AssignStmt& stmt) {
    auto compiled = std::make_unique<CompiledAssignStmt>();
    compiled->line = stmt.line;
    AssignRecord& record = compiled->record;
    record.op = compoundOpOf(stmt.op);
    record.fieldTarget = stmt.name.find('.') != std::string::npos;
    record.textName = stmt.name.ends_with('$');
    // The parser gives every target its id; a statement made otherwise gets it here.
    record.variableId = stmt.variableId >= 0 ? stmt.variableId : variableId(interp.variables, stmt.name);
    // A value the parser gave up on after its message (`z = first.`) reads as 0, as a missing operand does, and
    // the run goes on.
    record.value = stmt.expr ? &attachCode(interp, *stmt.expr)
                             : &compileExpressionInto(interp, nullptr, interp.expressionCode);
    if (stmt.expr && stmt.expr->kind == ExprKind::Variable)
        record.sourceId = variableId(interp.variables, stmt.expr->name);
    record.index1 = codeOf(stmt.index1);
    record.index2 = codeOf(stmt.index2);
    linkAppend(interp, stmt, record);
    return compiled;
}

StatementRecord* buildAssignmentRecord(RecordStore& store, Stmt& stmt) {
    switch (stmt.kind) {
        case StmtKind::CompiledAssign: return &static_cast<CompiledAssignStmt&>(stmt).record;
        case StmtKind::Increment: return &incrementRecord(store, static_cast<const IncrementStmt&>(stmt));
        case StmtKind::Swap: return &swapRecord(store, static_cast<const SwapStmt&>(stmt));
        case StmtKind::SubstringAssign: return &substringRecord(store, static_cast<const SubstringAssignStmt&>(stmt));
        case StmtKind::Call: return &callRecord(store, static_cast<const CallStmt&>(stmt));
        case StmtKind::Local: {
            auto& record = addRecord<LocalRecord>(store);
            record.variableIds = static_cast<const LocalStmt&>(stmt).variableIds;
            return &record;
        }
        case StmtKind::ExitProcedure:
            store.push_back(std::make_unique<StatementRecord>(RecordFamily::ExitProcedure));
            return store.back().get();
        case StmtKind::Return: {
            auto& record = addRecord<ReturnRecord>(store);
            record.value = codeOf(static_cast<const ReturnStmt&>(stmt).value);
            return &record;
        }
        default: return nullptr;
    }
}

}  // namespace tarnwick
