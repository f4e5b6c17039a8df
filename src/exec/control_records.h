// The execution records of control flow, jumps and run ends: IF blocks and single-line IFs, counted FOR and
// FOR ... IN loops, WHILE / WEND, DO / LOOP, SELECT CASE, BREAK and CONTINUE, GOTO and GOSUB, SYSTEM, and the
// statements without operands (NEXT, END SELECT, END, STOP, CLEAR, INVERSE, NORMAL, CLS, BEEP), which run
// from a bare StatementRecord of their family. Block partners are statement indices in the same list, copied
// from block matching: nothing is searched for at run time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "exec/statement_records.h"
#include "vm/binary_operator.h"
#include "vm/opcodes.h"

namespace tarnwick {


// ---- GOTO and GOSUB, and the label of a single-line IF's THEN or ELSE ----

// A jump's statement index before its label has been looked up, and once the label proved unknown.
inline constexpr int64_t kLabelUnresolved = -1;
inline constexpr int64_t kLabelUnknown = -2;

struct LabelJump {
    std::string label;  // as written; empty when there is no jump
    int64_t target = kLabelUnresolved;  // looked up in the label table in force on the first jump
};

// The labels of a single-line IF's THEN and ELSE parts, when either part is a label.
struct LineIfJumps {
    LabelJump thenJump;
    LabelJump elseJump;
};

struct JumpRecord : StatementRecord {  // Goto, Gosub
    using StatementRecord::StatementRecord;
    LabelJump jump;
};

// ---- IF blocks and single-line IFs ----

// IF (block form) and ELSEIF: where the run goes when the condition fails (the next ELSEIF, the ELSE or the
// END IF); none (-1) when the branch was not matched, and the run then goes on.
struct BranchRecord : StatementRecord {
    BranchRecord() : StatementRecord(RecordFamily::Branch) {}
    const ExprCode* condition = nullptr;
    int64_t nextBranch = -1;
};

// IF condition THEN (label | statements) [ELSE (label | statements)].
struct LineIfRecord : StatementRecord {
    LineIfRecord() : StatementRecord(RecordFamily::LineIf) {}
    const ExprCode* condition = nullptr;
    // Whether there is an ELSE (a label or statements): a failed test without one, the commonest case in a
    // loop, is done after this one test.
    bool hasElse = false;
    // The records of the THEN part's statements, then from `elseStart` on the ELSE part's, in order (a
    // statement with nothing to run, NOP, has none).
    uint32_t elseStart = 0;
    std::vector<StatementRecord*> parts;
    // THEN label and ELSE label, kept apart as most single-line IFs jump to neither: a long script of them
    // then holds a pointer each, not two labels.
    std::unique_ptr<LineIfJumps> jumps;
};

// ---- FOR loops ----

// FOR name = start TO limit [STEP step]; the step is the literal 1 when not written.
struct ForRecord : StatementRecord {
    ForRecord() : StatementRecord(RecordFamily::For) {}
    std::string variable;
    int variableId = -1;  // resolved while parsing, or on the first run
    const ExprCode* start = nullptr;
    const ExprCode* limit = nullptr;
    const ExprCode* step = nullptr;
    int64_t loopEndIndex = 0;  // the NEXT
};

struct ForInRecord : StatementRecord {
    ForInRecord() : StatementRecord(RecordFamily::ForIn) {}
    std::string variable;
    int variableId = -1;
    std::string arrayName;
    int64_t loopEndIndex = 0;  // the NEXT
};

// ---- WHILE / WEND and DO / LOOP ----

// The language's own test numbers.
enum class LoopTest : uint8_t { None = 0, While = 1, Until = 2 };

// WHILE, WEND, DO and LOOP (the family says which). WHILE tests like a DO WHILE; WEND has no test of its own
// and goes round by its WHILE's.
struct ConditionLoopRecord : StatementRecord {
    using StatementRecord::StatementRecord;
    LoopTest test = LoopTest::None;
    const ExprCode* condition = nullptr;
    // The loop's other end: for WHILE and DO their WEND or LOOP, for WEND and LOOP their WHILE or DO.
    int64_t partner = 0;
};

// ---- SELECT CASE ----

struct SelectCaseRecord : StatementRecord {
    SelectCaseRecord() : StatementRecord(RecordFamily::SelectCase) {}
    const ExprCode* selector = nullptr;
    int64_t firstCaseIndex = 0;  // the first CASE, or the END SELECT
};

// The language's own item form numbers.
enum class CaseForm : uint8_t { Value = 0, Range = 1, Is = 2 };

struct CaseItemRecord {
    CaseForm form = CaseForm::Value;
    // CASE IS: the comparison of the selector with `first`; Not for a relation that names none.
    BinaryOperator relation = BinaryOperator::Not;
    const ExprCode* first = nullptr;
    const ExprCode* second = nullptr;  // CASE first TO second
};

struct CaseRecord : StatementRecord {
    CaseRecord() : StatementRecord(RecordFamily::Case) {}
    std::vector<CaseItemRecord> items;
    bool isElse = false;
    int64_t nextCaseIndex = 0;   // the next CASE, or the END SELECT
    int64_t endSelectIndex = 0;
};

// ---- BREAK / CONTINUE and SYSTEM ----

// BREAK [n], CONTINUE [n] and SYSTEM [code] (the family says which); an absent operand has no code.
struct OperandRecord : StatementRecord {
    using StatementRecord::StatementRecord;
    const ExprCode* operand = nullptr;
};

}  // namespace tarnwick
