// Statement records: a tagged record per statement kind, and the flat statement list (`Program`) the run
// loop walks by index. Index fields that block matching fills are statement indices in the same list.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "exec/control_records.h"
#include "exec/statement_records.h"
#include "parser/expr_node.h"
#include "parser/node_memory.h"

namespace tarnwick {

using ExprPtr = std::unique_ptr<ExprNode>;

// The numbers are the language's own kind values; 15, 16 and 32 to 35 are never produced.
enum class StmtKind : uint8_t {
    Print = 0,
    Input = 1,
    Assign = 2,
    Goto = 3,
    If = 4,
    End = 5,
    Gosub = 6,
    Return = 7,
    For = 8,
    Next = 9,
    While = 10,
    Wend = 11,
    ElseIf = 12,
    Else = 13,
    EndIf = 14,
    Inverse = 17,
    Normal = 18,
    Sleep = 19,
    Dim = 20,
    Erase = 21,
    Swap = 22,
    ForIn = 23,
    Break = 24,
    Block = 25,
    Continue = 26,
    Alert = 27,
    Do = 28,
    Loop = 29,
    Redim = 30,
    ArrayStatement = 31,
    Increment = 36,
    Split = 37,
    Stop = 38,
    System = 39,
    Locate = 40,
    Color = 41,
    Beep = 42,
    Sound = 43,
    SelectCase = 44,
    Case = 45,
    EndSelect = 46,
    PlaySound = 47,
    MatPrint = 48,
    DictStatement = 49,
    Open = 50,
    Close = 51,
    FileOp = 52,
    SubstringAssign = 53,
    Read = 54,
    Restore = 55,
    Nop = 56,
    DimRecord = 57,
    Call = 58,
    Local = 59,
    ExitProcedure = 60,
    Clear = 61,
    Cls = 62,
    // Not a kind of the language: an assignment whose parsed statement has been compiled into its record.
    CompiledAssign = 63,
};

// Every statement record starts with its kind; the executor switches on it and casts to the record type.
struct Stmt : PooledNode {
    explicit Stmt(StmtKind k) : kind(k) {}
    virtual ~Stmt() = default;
    // A byte for the kind and 32 bits for the line keep the common part of every record at 16 bytes: a script of a
    // million lines holds a million statements.
    StmtKind kind;
    // The line of the tokenized text on which the statement starts, for placing block-matching messages.
    int32_t line = 0;
};

using StmtPtr = std::unique_ptr<Stmt>;
using Program = std::vector<StmtPtr>;

// Kinds without fields: END, STOP, NOP, CLEAR, CLS, INVERSE, NORMAL, NEXT, END IF, END SELECT, BEEP.
struct PlainStmt : Stmt {
    using Stmt::Stmt;
};

// ---- Execution engine ----

struct JumpStmt : Stmt {  // Goto, Gosub
    using Stmt::Stmt;
    std::string label;
};

struct ReturnStmt : Stmt {
    ReturnStmt() : Stmt(StmtKind::Return) {}
    ExprPtr value;
};

struct SystemStmt : Stmt {
    SystemStmt() : Stmt(StmtKind::System) {}
    ExprPtr exitCode;
};

// The statements of a THEN or ELSE part of a single-line IF (at most 32).
struct BlockStmt : Stmt {
    BlockStmt() : Stmt(StmtKind::Block) {}
    std::vector<StmtPtr> statements;
};

// ---- Structured control flow ----

struct IfStmt : Stmt {
    IfStmt() : Stmt(StmtKind::If) {}
    ExprPtr condition;
    std::string label;            // label form: IF c THEN label
    std::unique_ptr<BlockStmt> thenPart;
    StmtPtr elsePart;             // a BlockStmt, a JumpStmt (Goto), or none
    int64_t nextBranch = -1;
    int64_t endIfIndex = -1;
    bool isBlockForm() const { return label.empty() && !thenPart; }
};

struct ElseIfStmt : Stmt {
    ElseIfStmt() : Stmt(StmtKind::ElseIf) {}
    ExprPtr condition;
    int64_t nextBranch = -1;
    int64_t endIfIndex = -1;
};

struct ElseStmt : Stmt {
    ElseStmt() : Stmt(StmtKind::Else) {}
    int64_t endIfIndex = -1;
};

struct ForStmt : Stmt {
    ForStmt() : Stmt(StmtKind::For) {}
    std::string variable;
    int variableId = -1;
    ExprPtr start, limit, step;  // step defaults to the number literal 1
    int64_t loopEndIndex = 0;
};

struct ForInStmt : Stmt {
    ForInStmt() : Stmt(StmtKind::ForIn) {}
    std::string variable;
    int variableId = -1;
    std::string arrayName;
    int64_t loopEndIndex = 0;
};

struct WhileStmt : Stmt {
    WhileStmt() : Stmt(StmtKind::While) {}
    ExprPtr condition;
    int64_t loopEndIndex = 0;
};

struct WendStmt : Stmt {
    WendStmt() : Stmt(StmtKind::Wend) {}
    int64_t loopStartIndex = 0;
};

struct DoStmt : Stmt {
    DoStmt() : Stmt(StmtKind::Do) {}
    LoopTest test = LoopTest::None;
    ExprPtr condition;
    int64_t loopEndIndex = 0;
};

struct LoopStmt : Stmt {
    LoopStmt() : Stmt(StmtKind::Loop) {}
    LoopTest test = LoopTest::None;
    ExprPtr condition;
    int64_t loopStartIndex = 0;
};

struct SelectCaseStmt : Stmt {
    SelectCaseStmt() : Stmt(StmtKind::SelectCase) {}
    ExprPtr selector;
    int64_t firstCaseIndex = 0;
    int64_t endSelectIndex = 0;
};

struct CaseItem {
    CaseForm form = CaseForm::Value;
    std::string relation;  // IS form: "=", "<>", "<", "<=", ">", ">="
    ExprPtr first, second;
};

struct CaseStmt : Stmt {
    CaseStmt() : Stmt(StmtKind::Case) {}
    std::vector<CaseItem> items;  // at most 16
    bool isElse = false;
    int64_t nextCaseIndex = 0;
    int64_t endSelectIndex = 0;
};

struct LevelStmt : Stmt {  // Break, Continue
    using Stmt::Stmt;
    ExprPtr level;
};

// ---- Assignment ----

// The operator of a compound assignment, "+=" ... "&=" (always two characters), or none for "=": held in the
// record itself, as a script of a million assignments holds a million of them.
class AssignOperator {
public:
    AssignOperator() = default;
    AssignOperator& operator=(std::string_view text) {
        text_[0] = text.size() == 2 ? text[0] : '\0';
        text_[1] = text.size() == 2 ? text[1] : '\0';
        return *this;
    }
    bool empty() const { return text_[0] == '\0'; }
    operator std::string_view() const { return {text_, empty() ? 0u : 2u}; }
    friend bool operator==(const AssignOperator& op, std::string_view text) { return std::string_view(op) == text; }

private:
    char text_[2] = {};
};

struct AssignStmt : Stmt {
    AssignStmt() : Stmt(StmtKind::Assign) {}
    std::string name;  // as written, trimmed, with ".field" for a field target
    int variableId = -1;
    ExprPtr index1, index2;
    ExprPtr expr;  // the value
    AssignOperator op;
};

// An assignment once compiled: its execution record takes the place of the parsed statement and its trees, so
// that a long script holds one small object an assignment (see compiler/program_compiler.h).
struct CompiledAssignStmt : Stmt {
    CompiledAssignStmt() : Stmt(StmtKind::CompiledAssign) {}
    AssignRecord record;
};

struct IncrementStmt : Stmt {
    IncrementStmt() : Stmt(StmtKind::Increment) {}
    std::string name;
    int variableId = -1;
    ExprPtr index1, index2;
    ExprPtr amount;
    bool isDecrement = false;
};

struct SwapStmt : Stmt {
    SwapStmt() : Stmt(StmtKind::Swap) {}
    std::string firstName, secondName;
    int firstId = -1, secondId = -1;
    ExprPtr firstIndex, secondIndex;
};

struct SubstringAssignStmt : Stmt {
    SubstringAssignStmt() : Stmt(StmtKind::SubstringAssign) {}
    SubstringWhich which = SubstringWhich::Left;
    std::string name;
    int variableId = -1;
    ExprPtr position, length, value;
};

// ---- Console input and output ----

struct PrintItem {
    ExprPtr value;
    ExprPtr secondValue;  // background of a colour item
    bool isTab = false;
    bool isSpc = false;
    bool isColour = false;
    PrintSeparator separator = PrintSeparator::None;
};

struct PrintStmt : Stmt {
    PrintStmt() : Stmt(StmtKind::Print) {}
    std::vector<PrintItem> items;  // at most 64
    bool trailingSeparator = false;
    ExprPtr format;   // USING
    ExprPtr channel;  // PRINT #
};

struct InputStmt : Stmt {
    InputStmt() : Stmt(StmtKind::Input) {}
    std::string prompt;
    std::vector<std::string> names;  // at most 32
    std::vector<int> variableIds;
    bool isLine = false;
    bool question = false;
    bool noLineEnd = false;
    ExprPtr channel;  // INPUT #
};

struct TwoExprStmt : Stmt {  // Locate, Color (second optional); Sound
    using Stmt::Stmt;
    ExprPtr first, second;
};

struct OneExprStmt : Stmt {  // Sleep, Alert, PlaySound and similar single-operand statements
    using Stmt::Stmt;
    ExprPtr value;
};

// ---- Procedures ----

// CALL name [args], a bare `name args`, `name(args)` for a known procedure, and `name()`.
struct CallStmt : Stmt {
    CallStmt() : Stmt(StmtKind::Call) {}
    std::string name;           // lower case
    std::vector<ExprPtr> args;  // at most 16; an entry may be none after an expression error
};

// Statement families that arrive later (arrays, procedures, records, DATA, files, dictionaries, matrices,
// sound) add their records in their own headers.

}  // namespace tarnwick
