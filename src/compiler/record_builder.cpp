// The execution records built from the parsed statements: names and operations copied, each expression
// replaced by its compiled code.
#include "compiler/record_builder.h"

#include <utility>

#include "parser/data_statements.h"
#include "parser/dictionary_statements.h"
#include "parser/file_statements.h"
#include "parser/matrix_statements.h"

namespace tarnwick {

namespace {

const ExprCode* codeOf(const ExprPtr& expr) { return expr ? expr->code : nullptr; }

template <typename R>
R& add(RecordStore& store) {
    auto record = std::make_unique<R>();
    R& made = *record;
    store.push_back(std::move(record));
    return made;
}

StatementRecord& dictRecord(RecordStore& store, const DictStmt& stmt) {
    auto& record = add<DictRecord>(store);
    record.op = stmt.op;
    record.name = stmt.name;
    record.destination = stmt.destination;
    record.key = codeOf(stmt.key);
    record.value = codeOf(stmt.value);
    return record;
}

StatementRecord& soundRecord(RecordStore& store, SoundOp op, const ExprPtr& first, const ExprPtr& second) {
    auto& record = add<SoundRecord>(store);
    record.op = op;
    record.first = codeOf(first);
    record.second = codeOf(second);
    return record;
}

StatementRecord& readRecord(RecordStore& store, const ReadStmt& stmt) {
    auto& record = add<ReadRecord>(store);
    record.targets.reserve(stmt.targets.size());
    for (const ReadTarget& target : stmt.targets) {
        record.targets.push_back(
            ReadTargetRecord{target.name, codeOf(target.index1), codeOf(target.index2), target.variableId});
    }
    return record;
}

StatementRecord& fileOpRecord(RecordStore& store, const FileOpStmt& stmt) {
    auto& record = add<FileOpRecord>(store);
    record.op = stmt.op;
    record.first = codeOf(stmt.first);
    record.second = codeOf(stmt.second);
    return record;
}

StatementRecord& openRecord(RecordStore& store, const OpenStmt& stmt) {
    auto& record = add<OpenRecord>(store);
    record.fileName = codeOf(stmt.fileName);
    record.mode = stmt.mode;
    record.channel = codeOf(stmt.channel);
    return record;
}

StatementRecord& closeRecord(RecordStore& store, const CloseStmt& stmt) {
    auto& record = add<CloseRecord>(store);
    for (const ExprPtr& channel : stmt.channels) record.channels.push_back(codeOf(channel));
    return record;
}

void linkBlock(RecordStore& store, BlockStmt& block) {
    block.records.clear();
    for (StmtPtr& inner : block.statements) block.records.push_back(inner ? buildRecord(store, *inner) : nullptr);
}

}  // namespace

StatementRecord* buildRecord(RecordStore& store, Stmt& stmt) {
    switch (stmt.kind) {
        case StmtKind::DictStatement: return &dictRecord(store, static_cast<const DictStmt&>(stmt));
        case StmtKind::MatPrint: {
            auto& s = static_cast<const MatPrintStmt&>(stmt);
            auto& record = add<MatPrintRecord>(store);
            record.name = s.name;
            record.format = codeOf(s.format);
            return &record;
        }
        case StmtKind::Sound:
        case StmtKind::PlaySound: {
            auto& s = static_cast<const TwoExprStmt&>(stmt);
            return &soundRecord(store, stmt.kind == StmtKind::Sound ? SoundOp::Sound : SoundOp::PlaySound, s.first,
                                s.second);
        }
        case StmtKind::Sleep:
        case StmtKind::Alert:
            return &soundRecord(store, stmt.kind == StmtKind::Sleep ? SoundOp::Sleep : SoundOp::Alert,
                                static_cast<const OneExprStmt&>(stmt).value, nullptr);
        case StmtKind::Read: return &readRecord(store, static_cast<const ReadStmt&>(stmt));
        case StmtKind::Restore: {
            auto& record = add<RestoreRecord>(store);
            record.label = static_cast<const RestoreStmt&>(stmt).label;
            return &record;
        }
        case StmtKind::Open: return &openRecord(store, static_cast<const OpenStmt&>(stmt));
        case StmtKind::Close: return &closeRecord(store, static_cast<const CloseStmt&>(stmt));
        case StmtKind::FileOp: return &fileOpRecord(store, static_cast<const FileOpStmt&>(stmt));
        // The parts of a single-line IF run the general way, each of their statements from its record.
        case StmtKind::Block: linkBlock(store, static_cast<BlockStmt&>(stmt)); return nullptr;
        case StmtKind::If: {
            auto& s = static_cast<IfStmt&>(stmt);
            if (s.thenPart) linkBlock(store, *s.thenPart);
            if (s.elsePart) buildRecord(store, *s.elsePart);
            return nullptr;
        }
        default: return nullptr;
    }
}

}  // namespace tarnwick
