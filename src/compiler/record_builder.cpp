// The execution records built from the parsed statements: names and operations copied, each expression
// replaced by its compiled code.
#include "compiler/record_builder.h"

#include "compiler/control_record_builder.h"

#include "compiler/assignment_record_builder.h"
#include "parser/array_statements.h"
#include "parser/data_statements.h"
#include "parser/dictionary_statements.h"
#include "parser/file_statements.h"
#include "parser/matrix_statements.h"
#include "parser/record_statements.h"

namespace tarnwick {

namespace {

// Each parsed item becomes one record item, in the same order, with its value trees swapped for
// their code and its tab, spc, colour and separator flags copied.
StatementRecord& printRecord(RecordStore& store, const PrintStmt& stmt) {
    auto& record = addRecord<PrintRecord>(store);
    record.items.reserve(stmt.items.size());
    for (const PrintItem& item : stmt.items) {
        record.items.push_back(PrintItemRecord{codeOf(item.value), codeOf(item.secondValue), item.isTab, item.isSpc,
                                               item.isColour, item.separator});
    }
    record.trailingSeparator = stmt.trailingSeparator;
    record.format = codeOf(stmt.format);
    record.channel = codeOf(stmt.channel);
    return record;
}

// Apart from the channel, every field is copied unchanged, including the variable ids resolved
// during parsing.
StatementRecord& inputRecord(RecordStore& store, const InputStmt& stmt) {
    auto& record = addRecord<InputRecord>(store);
    record.prompt = stmt.prompt;
    record.names = stmt.names;
    record.variableIds = stmt.variableIds;
    record.isLine = stmt.isLine;
    record.question = stmt.question;
    record.noLineEnd = stmt.noLineEnd;
    record.channel = codeOf(stmt.channel);
    return record;
}

// LOCATE and COLOR share one record type, and the family passed in is what tells them apart.
StatementRecord& twoOperandRecord(RecordStore& store, RecordFamily family, const TwoExprStmt& stmt) {
    auto& record = addRecord<TwoOperandRecord>(store, family);
    record.first = codeOf(stmt.first);
    record.second = codeOf(stmt.second);
    return record;
}

// Each item record is built in place at the back of the list; its bound codes and initializer
// codes keep the parsed order.
StatementRecord& dimRecord(RecordStore& store, const DimStmt& stmt) {
    auto& record = addRecord<DimArraysRecord>(store);
    record.items.reserve(stmt.items.size());
    for (const DimItem& item : stmt.items) {
        DimItemRecord& made = record.items.emplace_back();
        made.name = item.name;
        made.lower1 = codeOf(item.lower1);
        made.upper1 = codeOf(item.upper1);
        made.lower2 = codeOf(item.lower2);
        made.upper2 = codeOf(item.upper2);
        made.twoDimensions = item.twoDimensions;
        for (const ExprPtr& initializer : item.initializers) made.initializers.push_back(codeOf(initializer));
    }
    return record;
}

// Only the upper bounds are kept as code; PRESERVE and the name are copied.
StatementRecord& redimRecord(RecordStore& store, const RedimStmt& stmt) {
    auto& record = addRecord<RedimRecord>(store);
    record.preserve = stmt.preserve;
    record.name = stmt.name;
    record.upper1 = codeOf(stmt.upper1);
    record.upper2 = codeOf(stmt.upper2);
    return record;
}

// The operation, name, target id and range flag are copied, and every operand tree becomes code.
StatementRecord& arrayOpRecord(RecordStore& store, const ArrayOpStmt& stmt) {
    auto& record = addRecord<ArrayOpRecord>(store);
    record.op = stmt.op;
    record.name = stmt.name;
    record.value = codeOf(stmt.value);
    record.index = codeOf(stmt.index);
    record.targetId = stmt.targetId;
    record.hasRange = stmt.hasRange;
    record.from = codeOf(stmt.from);
    record.to = codeOf(stmt.to);
    record.column = codeOf(stmt.column);
    return record;
}

// The destination is copied as it stands; the text and the delimiter become code.
StatementRecord& splitRecord(RecordStore& store, const SplitStmt& stmt) {
    auto& record = addRecord<SplitRecord>(store);
    record.destination = stmt.destination;
    record.text = codeOf(stmt.text);
    record.delimiter = codeOf(stmt.delimiter);
    return record;
}

// The name, type name and array flag are copied; only the two bounds are expressions.
StatementRecord& dimTypeRecord(RecordStore& store, const DimRecordStmt& stmt) {
    auto& record = addRecord<DimTypeRecord>(store);
    record.name = stmt.name;
    record.typeName = stmt.typeName;
    record.isArray = stmt.isArray;
    record.lowerBound = codeOf(stmt.lowerBound);
    record.upperBound = codeOf(stmt.upperBound);
    return record;
}

// The key and the value become code; the operation, name and destination are copied.
StatementRecord& dictRecord(RecordStore& store, const DictStmt& stmt) {
    auto& record = addRecord<DictRecord>(store);
    record.op = stmt.op;
    record.name = stmt.name;
    record.destination = stmt.destination;
    record.key = codeOf(stmt.key);
    record.value = codeOf(stmt.value);
    return record;
}

// SOUND, PLAYSOUND, SLEEP and ALERT all share this record, told apart by op. The one-operand kinds
// pass nullptr as the second operand.
StatementRecord& soundRecord(RecordStore& store, SoundOp op, const ExprPtr& first, const ExprPtr& second) {
    auto& record = addRecord<SoundRecord>(store);
    record.op = op;
    record.first = codeOf(first);
    record.second = codeOf(second);
    return record;
}

// Each READ target keeps its name, the code of up to two subscripts, and its variable id.
StatementRecord& readRecord(RecordStore& store, const ReadStmt& stmt) {
    auto& record = addRecord<ReadRecord>(store);
    record.targets.reserve(stmt.targets.size());
    for (const ReadTarget& target : stmt.targets) {
        record.targets.push_back(
            ReadTargetRecord{target.name, codeOf(target.index1), codeOf(target.index2), target.variableId});
    }
    return record;
}

// The operation is copied, and both operands become code.
StatementRecord& fileOpRecord(RecordStore& store, const FileOpStmt& stmt) {
    auto& record = addRecord<FileOpRecord>(store);
    record.op = stmt.op;
    record.first = codeOf(stmt.first);
    record.second = codeOf(stmt.second);
    return record;
}

// The mode is copied; the file name and the channel become code.
StatementRecord& openRecord(RecordStore& store, const OpenStmt& stmt) {
    auto& record = addRecord<OpenRecord>(store);
    record.fileName = codeOf(stmt.fileName);
    record.mode = stmt.mode;
    record.channel = codeOf(stmt.channel);
    return record;
}

// Channel codes keep the order in which they appear in the statement.
StatementRecord& closeRecord(RecordStore& store, const CloseStmt& stmt) {
    auto& record = addRecord<CloseRecord>(store);
    for (const ExprPtr& channel : stmt.channels) record.channels.push_back(codeOf(channel));
    return record;
}

}  // namespace

// Every record is made by addRecord in `store`, and a pointer to it there is returned. Kinds
// without a case here go to buildControlRecord first. Only a kind that it turns down, by returning
// null, reaches buildAssignmentRecord, whose result is returned as it is.
StatementRecord* buildRecord(RecordStore& store, Stmt& stmt) {
    switch (stmt.kind) {
        case StmtKind::Print: return &printRecord(store, static_cast<const PrintStmt&>(stmt));
        case StmtKind::Input: return &inputRecord(store, static_cast<const InputStmt&>(stmt));
        case StmtKind::Locate:
            return &twoOperandRecord(store, RecordFamily::Locate, static_cast<const TwoExprStmt&>(stmt));
        case StmtKind::Color:
            return &twoOperandRecord(store, RecordFamily::Color, static_cast<const TwoExprStmt&>(stmt));
        case StmtKind::Dim: return &dimRecord(store, static_cast<const DimStmt&>(stmt));
        case StmtKind::Redim: return &redimRecord(store, static_cast<const RedimStmt&>(stmt));
        // ERASE has no expressions, only the list of names to erase.
        case StmtKind::Erase: {
            auto& record = addRecord<EraseRecord>(store);
            record.names = static_cast<const EraseStmt&>(stmt).names;
            return &record;
        }
        case StmtKind::ArrayStatement: return &arrayOpRecord(store, static_cast<const ArrayOpStmt&>(stmt));
        case StmtKind::Split: return &splitRecord(store, static_cast<const SplitStmt&>(stmt));
        case StmtKind::DimRecord: return &dimTypeRecord(store, static_cast<const DimRecordStmt&>(stmt));
        case StmtKind::DictStatement: return &dictRecord(store, static_cast<const DictStmt&>(stmt));
        // MAT PRINT keeps the array name and the code of its optional format.
        case StmtKind::MatPrint: {
            auto& s = static_cast<const MatPrintStmt&>(stmt);
            auto& record = addRecord<MatPrintRecord>(store);
            record.name = s.name;
            record.format = codeOf(s.format);
            return &record;
        }
        // Unlike LOCATE and COLOR, the two-operand SOUND kinds become a SoundRecord with an op,
        // not a TwoOperandRecord.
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
        // RESTORE keeps only its label, with no expression to compile.
        case StmtKind::Restore: {
            auto& record = addRecord<RestoreRecord>(store);
            record.label = static_cast<const RestoreStmt&>(stmt).label;
            return &record;
        }
        case StmtKind::Open: return &openRecord(store, static_cast<const OpenStmt&>(stmt));
        case StmtKind::Close: return &closeRecord(store, static_cast<const CloseStmt&>(stmt));
        case StmtKind::FileOp: return &fileOpRecord(store, static_cast<const FileOpStmt&>(stmt));
        default:
            if (StatementRecord* record = buildControlRecord(store, stmt)) return record;
            return buildAssignmentRecord(store, stmt);
    }
}

}  // namespace tarnwick
