// The walk over every statement's expressions that compiles them, and the code listing built on the same walk.
#include "compiler/program_compiler.h"

#include <functional>

#include "compiler/assignment_record_builder.h"
#include "compiler/expr_compiler.h"
#include "compiler/statement_steps.h"
#include "parser/array_statements.h"
#include "parser/data_statements.h"
#include "parser/dictionary_statements.h"
#include "parser/file_statements.h"
#include "parser/matrix_statements.h"
#include "parser/record_statements.h"
#include "exec/interpreter.h"
#include "vm/disassembler.h"

namespace tarnwick {

namespace {

using ExprVisitor = std::function<void(ExprPtr&)>;
// Called for an expression whose tree is gone once compiled (an assignment's value) in place of the tree visitor.
using CodeVisitor = std::function<void(const ExprCode&)>;

// Each pointer is passed to the visitor as it is, null ones included, so every visitor must check
// for an absent tree itself; compileTree and the listing's lambda both do.
void visitAll(std::vector<ExprPtr>& exprs, const ExprVisitor& visit) {
    for (ExprPtr& expr : exprs) visit(expr);
}

// Every expression tree a statement holds, in the order of its fields; nested statements (the parts of a
// single-line IF) included. An assignment's value whose tree is gone goes to `visitCode`, when given.
void forEachExpression(Stmt& stmt, const ExprVisitor& visit, const CodeVisitor& visitCode = {}) {
    // The trees are visited in field order, and absent optional fields (such as an item's
    // secondValue) are still passed on as null pointers. The order of visits is the order in which
    // compileStatement compiles the trees.
    switch (stmt.kind) {
        case StmtKind::Print: {
            auto& s = static_cast<PrintStmt&>(stmt);
            for (PrintItem& item : s.items) {
                visit(item.value);
                visit(item.secondValue);
            }
            visit(s.format);
            visit(s.channel);
            return;
        }
        // Only the channel of an INPUT is a tree; its names and variable ids are copied into the
        // record as they stand.
        case StmtKind::Input: visit(static_cast<InputStmt&>(stmt).channel); return;
        // These four kinds share the TwoExprStmt layout, as they do in buildRecord, so one cast
        // serves them all.
        case StmtKind::Locate:
        case StmtKind::Color:
        case StmtKind::Sound:
        case StmtKind::PlaySound: {
            auto& s = static_cast<TwoExprStmt&>(stmt);
            visit(s.first);
            visit(s.second);
            return;
        }
        // SLEEP and ALERT both hold a single OneExprStmt value.
        case StmtKind::Sleep:
        case StmtKind::Alert: visit(static_cast<OneExprStmt&>(stmt).value); return;
        // A plain assignment still holds its trees here, because compileAssignments only replaces
        // it after this walk has compiled them.
        case StmtKind::Assign: {
            auto& s = static_cast<AssignStmt&>(stmt);
            visit(s.index1);
            visit(s.index2);
            visit(s.expr);
            return;
        }
        // A compiled assignment has no trees left: only the listing visits its code.
        case StmtKind::CompiledAssign: {
            const AssignRecord& record = static_cast<CompiledAssignStmt&>(stmt).record;
            // The compile walk passes an empty visitCode, and calling an empty std::function
            // throws std::bad_function_call, so the check must stay. Absent subscripts have a null
            // code pointer and are skipped.
            if (!visitCode) return;
            for (const ExprCode* code : {record.index1, record.index2, record.value}) {
                if (code) visitCode(*code);
            }
            return;
        }
        case StmtKind::Swap: {
            auto& s = static_cast<SwapStmt&>(stmt);
            visit(s.firstIndex);
            visit(s.secondIndex);
            return;
        }
        case StmtKind::Increment: {
            auto& s = static_cast<IncrementStmt&>(stmt);
            visit(s.index1);
            visit(s.index2);
            visit(s.amount);
            return;
        }
        case StmtKind::SubstringAssign: {
            auto& s = static_cast<SubstringAssignStmt&>(stmt);
            visit(s.position);
            visit(s.length);
            visit(s.value);
            return;
        }
        case StmtKind::Return: visit(static_cast<ReturnStmt&>(stmt).value); return;
        case StmtKind::System: visit(static_cast<SystemStmt&>(stmt).exitCode); return;
        // visitCode is passed down as well, so the listing also reaches compiled assignments that
        // sit inside a block.
        case StmtKind::Block:
            for (StmtPtr& inner : static_cast<BlockStmt&>(stmt).statements) {
                if (inner) forEachExpression(*inner, visit, visitCode);
            }
            return;
        case StmtKind::Call: visitAll(static_cast<CallStmt&>(stmt).args, visit); return;
        // The condition is visited first, then every tree of the then part, then every tree of the
        // else part.
        case StmtKind::If: {
            auto& s = static_cast<IfStmt&>(stmt);
            visit(s.condition);
            if (s.thenPart) forEachExpression(*s.thenPart, visit, visitCode);
            if (s.elsePart) forEachExpression(*s.elsePart, visit, visitCode);
            return;
        }
        case StmtKind::ElseIf: visit(static_cast<ElseIfStmt&>(stmt).condition); return;
        case StmtKind::For: {
            auto& s = static_cast<ForStmt&>(stmt);
            visit(s.start);
            visit(s.limit);
            visit(s.step);
            return;
        }
        case StmtKind::While: visit(static_cast<WhileStmt&>(stmt).condition); return;
        case StmtKind::Do: visit(static_cast<DoStmt&>(stmt).condition); return;
        case StmtKind::Loop: visit(static_cast<LoopStmt&>(stmt).condition); return;
        case StmtKind::SelectCase: visit(static_cast<SelectCaseStmt&>(stmt).selector); return;
        case StmtKind::Case:
            for (CaseItem& item : static_cast<CaseStmt&>(stmt).items) {
                visit(item.first);
                visit(item.second);
            }
            return;
        // BREAK and CONTINUE carry an optional level expression.
        case StmtKind::Break:
        case StmtKind::Continue: visit(static_cast<LevelStmt&>(stmt).level); return;
        // For each item, the four bounds come first and then its initializer list, in order.
        case StmtKind::Dim:
            for (DimItem& item : static_cast<DimStmt&>(stmt).items) {
                visit(item.lower1);
                visit(item.upper1);
                visit(item.lower2);
                visit(item.upper2);
                visitAll(item.initializers, visit);
            }
            return;
        case StmtKind::Redim: {
            auto& s = static_cast<RedimStmt&>(stmt);
            visit(s.upper1);
            visit(s.upper2);
            return;
        }
        case StmtKind::ArrayStatement: {
            auto& s = static_cast<ArrayOpStmt&>(stmt);
            visit(s.value);
            visit(s.index);
            visit(s.from);
            visit(s.to);
            visit(s.column);
            return;
        }
        case StmtKind::Split: {
            auto& s = static_cast<SplitStmt&>(stmt);
            visit(s.text);
            visit(s.delimiter);
            return;
        }
        case StmtKind::MatPrint: visit(static_cast<MatPrintStmt&>(stmt).format); return;
        case StmtKind::DimRecord: {
            auto& s = static_cast<DimRecordStmt&>(stmt);
            visit(s.lowerBound);
            visit(s.upperBound);
            return;
        }
        case StmtKind::Read:
            for (ReadTarget& target : static_cast<ReadStmt&>(stmt).targets) {
                visit(target.index1);
                visit(target.index2);
            }
            return;
        case StmtKind::DictStatement: {
            auto& s = static_cast<DictStmt&>(stmt);
            visit(s.key);
            visit(s.value);
            return;
        }
        case StmtKind::Open: {
            auto& s = static_cast<OpenStmt&>(stmt);
            visit(s.fileName);
            visit(s.channel);
            return;
        }
        case StmtKind::Close: visitAll(static_cast<CloseStmt&>(stmt).channels, visit); return;
        case StmtKind::FileOp: {
            auto& s = static_cast<FileOpStmt&>(stmt);
            visit(s.first);
            visit(s.second);
            return;
        }
        // A statement kind that is missing from this switch gets none of its trees compiled or
        // listed. ERASE and RESTORE land here correctly, because buildRecord copies only names and
        // a label for them.
        default: return;  // statements without expressions
    }
}

// A null field is skipped. attachCode compiles a tree only once, so a tree reached twice costs
// nothing.
void compileTree(Interpreter& interp, ExprPtr& expr) {
    if (expr) attachCode(interp, *expr);
}

// An assignment runs from its record, which takes the place of the parsed statement and its trees: a script of
// a million assignments would otherwise hold a million trees beside their code. So do the assignments among the
// statements nested in it (the parts of a single-line IF).
void compileAssignments(Interpreter& interp, StmtPtr& stmt) {
    // Assigning through the StmtPtr reference puts the record in the statement's own slot of its
    // list. The then part is entered through its statement list, so each inner assignment's slot
    // can be replaced. The else part is a single StmtPtr, so an assignment there is replaced
    // directly.
    switch (stmt->kind) {
        case StmtKind::Assign: stmt = compileAssignment(interp, static_cast<AssignStmt&>(*stmt)); return;
        case StmtKind::Block:
            for (StmtPtr& inner : static_cast<BlockStmt&>(*stmt).statements) {
                if (inner) compileAssignments(interp, inner);
            }
            return;
        case StmtKind::If: {
            auto& s = static_cast<IfStmt&>(*stmt);
            if (s.thenPart) {
                for (StmtPtr& inner : s.thenPart->statements) {
                    if (inner) compileAssignments(interp, inner);
                }
            }
            if (s.elsePart) compileAssignments(interp, s.elsePart);
            return;
        }
        default: return;
    }
}

// Order matters here. The trees get their code first, and only then is the assignment swapped for
// its record, which holds ExprCode pointers in place of the trees.
void compileStatement(Interpreter& interp, StmtPtr& stmt) {
    forEachExpression(*stmt, [&interp](ExprPtr& expr) { compileTree(interp, expr); });
    compileAssignments(interp, stmt);
}

// Null slots in the program are skipped in both the compile and the listing walks.
void compileStatements(Interpreter& interp, Program& program) {
    for (StmtPtr& stmt : program) {
        if (stmt) compileStatement(interp, stmt);
    }
}

void listStatements(Interpreter& interp, Program& program, std::string& out) {
    for (std::size_t i = 0; i < program.size(); ++i) {
        if (!program[i]) continue;
        bool first = true;
        const auto list = [&](const ExprCode& code) {
            if (first) {
                out += std::to_string(i) + " (line " + std::to_string(program[i]->line) + "):\n";
                first = false;
            }
            out += disassemble(interp, code);
        };
        // The same lambda serves as the tree visitor (through each tree's attached code) and as
        // visitCode for compiled assignments.
        forEachExpression(
            *program[i], [&](ExprPtr& expr) { if (expr && expr->code) list(*expr->code); }, list);
    }
}

// Whether a tree holds no call or array read, whose meaning depends on the FUNCTIONs of the whole program.
bool callsNothing(const ExprNode* node) {
    // The loop walks down the left children and recurses into each right child, so the recursion
    // only grows with chains nested on the right. An absent tree calls nothing.
    for (; node; node = node->left.get()) {
        if (node->kind == ExprKind::CallOrIndex) return false;
        if (!callsNothing(node->right.get())) return false;
    }
    return true;
}

}  // namespace

// Only assignments are compiled this early. For example, X = Y + 1 is compiled here, while X =
// B(1) + 2 waits, since B(1) may be an array or a FUNCTION declared later.
void compileParsedStatement(Interpreter& interp, StmtPtr& stmt) {
    if (stmt->kind != StmtKind::Assign) return;
    auto& assign = static_cast<AssignStmt&>(*stmt);
    if (!callsNothing(assign.index1.get()) || !callsNothing(assign.index2.get()) || !callsNothing(assign.expr.get()))
        return;
    compileStatement(interp, stmt);
}

// The code is kept in interp.expressionCode, and the tree holds only a pointer to it. Later calls
// return that same code without compiling again.
const ExprCode& attachCode(Interpreter& interp, ExprNode& tree) {
    if (!tree.code) tree.code = &compileExpressionInto(interp, &tree, interp.expressionCode);
    return *tree.code;
}

// The clear sits after main has been compiled and before the first decodeSteps. The main steps and
// every procedure's steps are then decoded into that one store, so clearing it anywhere later
// would discard records that have already been decoded.
void compileProgram(Interpreter& interp, Program& program) {
    compileStatements(interp, program);
    // The records of an earlier program go with it.
    interp.statementRecords.clear();
    interp.mainSteps = decodeSteps(interp.statementRecords, program);
    for (Procedure& procedure : interp.procedures) {
        compileStatements(interp, procedure.body);
        procedure.steps = decodeSteps(interp.statementRecords, procedure.body);
    }
    // DATA items only get their code; they are not statements, so no steps are decoded for them.
    for (auto& item : interp.dataItems) compileTree(interp, item);
}

// The main program is listed first, then each procedure under a "FUNCTION name" or "SUB name"
// heading line. If compileProgram has not run, trees without code are skipped silently.
std::string listProgramCode(Interpreter& interp, Program& program) {
    std::string out;
    listStatements(interp, program, out);
    for (Procedure& procedure : interp.procedures) {
        out += (procedure.isFunction ? "FUNCTION " : "SUB ") + procedure.name + "\n";
        listStatements(interp, procedure.body, out);
    }
    return out;
}

}  // namespace tarnwick
