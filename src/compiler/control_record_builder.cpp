// The execution records of control flow, jumps and run ends, built from the parsed statements: conditions and
// operands replaced by their code, block partners and jump labels copied, CASE IS relations resolved to their
// comparison.
#include "compiler/control_record_builder.h"

#include <memory>
#include <string>
#include <vector>

#include "compiler/record_builder.h"

namespace tarnwick {

namespace {

StatementRecord& jumpRecord(RecordStore& store, const JumpStmt& stmt) {
    // GOTO and GOSUB share one record type and differ only in family. Only the label text is
    // copied here.
    auto& record = addRecord<JumpRecord>(store, stmt.kind == StmtKind::Goto ? RecordFamily::Goto : RecordFamily::Gosub);
    record.jump.label = stmt.label;
    return record;
}

// Shared by block IF and ELSEIF. nextBranch is copied as block matching found it.
StatementRecord& branchRecord(RecordStore& store, const ExprPtr& condition, int64_t nextBranch) {
    auto& record = addRecord<BranchRecord>(store);
    record.condition = codeOf(condition);
    record.nextBranch = nextBranch;
    return record;
}

// Adds the records of the statements of a THEN or ELSE part (NOP has none).
void addPartStatements(RecordStore& store, BlockStmt& block, std::vector<StatementRecord*>& parts) {
    for (StmtPtr& inner : block.statements) {
        // A null statement is skipped, and so is a statement with no record (buildRecord gives
        // null). As a result, parts holds only records that run. The store holds unique_ptrs, so
        // these pointers stay valid as the store grows.
        if (StatementRecord* record = inner ? buildRecord(store, *inner) : nullptr) parts.push_back(record);
    }
}

// The labels of THEN label and ELSE label; room for them is made on the first.
LineIfJumps& jumpsOf(LineIfRecord& record) {
    // Created on first use, so an IF with no label jumps carries only a null pointer.
    if (!record.jumps) record.jumps = std::make_unique<LineIfJumps>();
    return *record.jumps;
}

// An ELSE part is statements or a jump to a label (ELSE 200).
StatementRecord& lineIfRecord(RecordStore& store, IfStmt& stmt) {
    // The IF's own record is added before the records of its parts. parts holds the THEN records
    // followed by the ELSE records.
    auto& record = addRecord<LineIfRecord>(store);
    record.condition = codeOf(stmt.condition);
    // A non-empty label is the THEN 200 form.
    if (!stmt.label.empty()) jumpsOf(record).thenJump.label = stmt.label;
    if (stmt.thenPart) addPartStatements(store, *stmt.thenPart, record.parts);
    // elseStart marks where the ELSE records begin. For example, two THEN records and one ELSE
    // record give a size of 3 and an elseStart of 2.
    record.elseStart = static_cast<uint32_t>(record.parts.size());
    // hasElse tells an ELSE with no records apart from a missing ELSE, since both add nothing to
    // parts.
    record.hasElse = stmt.elsePart != nullptr;
    if (stmt.elsePart && stmt.elsePart->kind == StmtKind::Block)
        addPartStatements(store, static_cast<BlockStmt&>(*stmt.elsePart), record.parts);
    else if (stmt.elsePart)
        jumpsOf(record).elseJump.label = static_cast<const JumpStmt&>(*stmt.elsePart).label;
    // parts is complete at this point, so its spare capacity is released.
    record.parts.shrink_to_fit();
    return record;
}

StatementRecord& forRecord(RecordStore& store, const ForStmt& stmt) {
    // start, limit and step become code. The loop variable is kept both by name and by id.
    auto& record = addRecord<ForRecord>(store);
    record.variable = stmt.variable;
    record.variableId = stmt.variableId;
    record.start = codeOf(stmt.start);
    record.limit = codeOf(stmt.limit);
    record.step = codeOf(stmt.step);
    record.loopEndIndex = stmt.loopEndIndex;
    return record;
}

StatementRecord& forInRecord(RecordStore& store, const ForInStmt& stmt) {
    // The array is kept by name only and gets no code.
    auto& record = addRecord<ForInRecord>(store);
    record.variable = stmt.variable;
    record.variableId = stmt.variableId;
    record.arrayName = stmt.arrayName;
    record.loopEndIndex = stmt.loopEndIndex;
    return record;
}

StatementRecord& conditionLoopRecord(RecordStore& store, RecordFamily family, LoopTest test, const ExprPtr& condition,
                                     int64_t partner) {
    // Serves WHILE, WEND, DO and LOOP, which differ by family. partner is the index at the other
    // end of the loop.
    auto& record = addRecord<ConditionLoopRecord>(store, family);
    record.test = test;
    record.condition = codeOf(condition);
    record.partner = partner;
    return record;
}

// The comparison operator a CASE IS relation names; Not (no comparison) for any other text.
BinaryOperator relationOperator(const std::string& relation) {
    if (relation == "=") return BinaryOperator::Equal;
    if (relation == "<>") return BinaryOperator::NotEqual;
    if (relation == "<") return BinaryOperator::Less;
    if (relation == "<=") return BinaryOperator::LessEqual;
    if (relation == ">") return BinaryOperator::Greater;
    if (relation == ">=") return BinaryOperator::GreaterEqual;
    // This includes the empty relation of an item that is not in IS form.
    return BinaryOperator::Not;
}

StatementRecord& caseRecord(RecordStore& store, const CaseStmt& stmt) {
    // Each item keeps its form, its comparison operator and the code of both operands. The next
    // CASE and END SELECT indices are copied from block matching.
    auto& record = addRecord<CaseRecord>(store);
    record.items.reserve(stmt.items.size());
    for (const CaseItem& item : stmt.items) {
        record.items.push_back(
            CaseItemRecord{item.form, relationOperator(item.relation), codeOf(item.first), codeOf(item.second)});
    }
    record.isElse = stmt.isElse;
    record.nextCaseIndex = stmt.nextCaseIndex;
    record.endSelectIndex = stmt.endSelectIndex;
    return record;
}

StatementRecord& operandRecord(RecordStore& store, RecordFamily family, const ExprPtr& operand) {
    // Serves BREAK and CONTINUE with their level, and SYSTEM with its exit code.
    auto& record = addRecord<OperandRecord>(store, family);
    record.operand = codeOf(operand);
    return record;
}

// The statements without operands run from a bare record of their family.
StatementRecord* bareRecord(RecordStore& store, RecordFamily family) {
    return &addRecord<StatementRecord>(store, family);
}

}  // namespace

StatementRecord* buildControlRecord(RecordStore& store, Stmt& stmt) {
    // The statement's kind decides each static_cast below.
    switch (stmt.kind) {
        case StmtKind::If: {
            auto& s = static_cast<IfStmt&>(stmt);
            // A block IF runs as a plain branch, like ELSEIF. A single-line IF carries its parts
            // in its own record.
            if (s.isBlockForm()) return &branchRecord(store, s.condition, s.nextBranch);
            return &lineIfRecord(store, s);
        }
        case StmtKind::ElseIf: {
            auto& s = static_cast<const ElseIfStmt&>(stmt);
            return &branchRecord(store, s.condition, s.nextBranch);
        }
        case StmtKind::For: return &forRecord(store, static_cast<const ForStmt&>(stmt));
        case StmtKind::ForIn: return &forInRecord(store, static_cast<const ForInStmt&>(stmt));
        case StmtKind::Next: return bareRecord(store, RecordFamily::Next);
        case StmtKind::While: {
            auto& s = static_cast<const WhileStmt&>(stmt);
            return &conditionLoopRecord(store, RecordFamily::While, LoopTest::While, s.condition, s.loopEndIndex);
        }
        case StmtKind::Wend:
            // WEND has no test or condition. Its partner points back to the loop start.
            return &conditionLoopRecord(store, RecordFamily::Wend, LoopTest::None, nullptr,
                                        static_cast<const WendStmt&>(stmt).loopStartIndex);
        case StmtKind::Do: {
            auto& s = static_cast<const DoStmt&>(stmt);
            return &conditionLoopRecord(store, RecordFamily::Do, s.test, s.condition, s.loopEndIndex);
        }
        case StmtKind::Loop: {
            auto& s = static_cast<const LoopStmt&>(stmt);
            return &conditionLoopRecord(store, RecordFamily::Loop, s.test, s.condition, s.loopStartIndex);
        }
        case StmtKind::SelectCase: {
            auto& s = static_cast<const SelectCaseStmt&>(stmt);
            auto& record = addRecord<SelectCaseRecord>(store);
            record.selector = codeOf(s.selector);
            record.firstCaseIndex = s.firstCaseIndex;
            return &record;
        }
        case StmtKind::Case: return &caseRecord(store, static_cast<const CaseStmt&>(stmt));
        case StmtKind::EndSelect: return bareRecord(store, RecordFamily::EndSelect);
        case StmtKind::Break:
            return &operandRecord(store, RecordFamily::Break, static_cast<const LevelStmt&>(stmt).level);
        case StmtKind::Continue:
            return &operandRecord(store, RecordFamily::Continue, static_cast<const LevelStmt&>(stmt).level);
        case StmtKind::Goto:
        case StmtKind::Gosub: return &jumpRecord(store, static_cast<const JumpStmt&>(stmt));
        case StmtKind::End: return bareRecord(store, RecordFamily::End);
        case StmtKind::Stop: return bareRecord(store, RecordFamily::Stop);
        case StmtKind::System:
            return &operandRecord(store, RecordFamily::System, static_cast<const SystemStmt&>(stmt).exitCode);
        case StmtKind::Clear: return bareRecord(store, RecordFamily::Clear);
        case StmtKind::Inverse: return bareRecord(store, RecordFamily::Inverse);
        case StmtKind::Normal: return bareRecord(store, RecordFamily::Normal);
        case StmtKind::Cls: return bareRecord(store, RecordFamily::Cls);
        case StmtKind::Beep: return bareRecord(store, RecordFamily::Beep);
        // A null result marks a statement this builder does not handle.
        default: return nullptr;
    }
}

}  // namespace tarnwick
