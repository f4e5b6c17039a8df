// The execution records of the statement families that run from compiled code: what a statement needs at run
// time (names, cached handles and ids, operation codes, the compiled code of each expression), built by the
// compiler from the parsed statement when it decodes a statement list into steps. The records of a run live in
// one store at stable addresses (an assignment's in the compiled statement that holds it, see
// exec/assignment_records.h); a step, or the block of a single-line IF, points at its statement's record.
// An expression the statement does not have (or that the parser gave up on) has no code, and reads as 0.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vm/opcodes.h"

namespace tarnwick {

// The family a record belongs to: the run loop hands the record to that family's executor.
enum class RecordFamily : uint8_t {
    Print, Input, Locate, Color, Dim, Redim, Erase, ArrayOp, Split, DimType, Dictionary, MatPrint, Sound, Read,
    Restore, Open, Close, FileOp,
    Branch, LineIf, For, ForIn, Next, While, Wend, Do, Loop, SelectCase, Case, EndSelect, Break, Continue, Goto,
    Gosub, End, Stop, System, Clear, Inverse, Normal, Cls, Beep,
    Assign, Increment, Swap, Substring, Call, Local, ExitProcedure, Return
};

struct StatementRecord {
    explicit StatementRecord(RecordFamily f) : family(f) {}
    virtual ~StatementRecord() = default;
    RecordFamily family;
};

// Every record of the compiled program (main program and procedure bodies), owned here so that the steps can
// point at them.
using RecordStore = std::vector<std::unique_ptr<StatementRecord>>;

// ---- The console: PRINT, INPUT and LINE INPUT (on the console or a file channel), LOCATE and COLOR ----

enum class PrintSeparator : uint8_t { None = 0, Semicolon = 1, Comma = 2 };

struct PrintItemRecord {
    const ExprCode* value = nullptr;
    const ExprCode* secondValue = nullptr;  // background of a colour item
    bool isTab = false;
    bool isSpc = false;
    bool isColour = false;
    PrintSeparator separator = PrintSeparator::None;
};

struct PrintRecord : StatementRecord {
    PrintRecord() : StatementRecord(RecordFamily::Print) {}
    std::vector<PrintItemRecord> items;
    bool trailingSeparator = false;
    const ExprCode* format = nullptr;   // USING
    const ExprCode* channel = nullptr;  // PRINT #
};

struct InputRecord : StatementRecord {
    InputRecord() : StatementRecord(RecordFamily::Input) {}
    std::string prompt;
    std::vector<std::string> names;
    std::vector<int> variableIds;  // one a name, resolved before the first run when not while parsing
    bool isLine = false;
    bool question = false;
    bool noLineEnd = false;
    const ExprCode* channel = nullptr;  // INPUT #
};

// LOCATE row, column and COLOR foreground [, background] (the family says which).
struct TwoOperandRecord : StatementRecord {
    using StatementRecord::StatementRecord;
    const ExprCode* first = nullptr;
    const ExprCode* second = nullptr;
};

// ---- Arrays: DIM, REDIM, ERASE, SPLIT and the list operations PUSH / APPEND, POP, INSERT, DELETE, SORT and
// REVERSE (one record shape with an operation code) ----

// A cached array handle of the registry (see runtime/arrays.h) before the statement first runs.
inline constexpr int32_t kNoArrayHandle = -1;

struct DimItemRecord {
    std::string name;  // as written, trimmed
    // An absent lower bound is 0. An absent upper1 (empty parentheses) is the initializer count - 1.
    const ExprCode* lower1 = nullptr;
    const ExprCode* upper1 = nullptr;
    const ExprCode* lower2 = nullptr;
    const ExprCode* upper2 = nullptr;
    bool twoDimensions = false;
    std::vector<const ExprCode*> initializers;
    int32_t handle = kNoArrayHandle;
};

struct DimArraysRecord : StatementRecord {
    DimArraysRecord() : StatementRecord(RecordFamily::Dim) {}
    std::vector<DimItemRecord> items;
};

struct RedimRecord : StatementRecord {
    RedimRecord() : StatementRecord(RecordFamily::Redim) {}
    bool preserve = false;
    std::string name;
    const ExprCode* upper1 = nullptr;
    const ExprCode* upper2 = nullptr;  // present for a two-dimensional request
};

struct EraseRecord : StatementRecord {
    EraseRecord() : StatementRecord(RecordFamily::Erase) {}
    std::vector<std::string> names;
};

// The language's own operation numbers.
enum class ArrayOp : uint8_t { Push = 0, Pop = 1, Insert = 2, Delete = 3, Sort = 4, Reverse = 5 };

struct ArrayOpRecord : StatementRecord {
    ArrayOpRecord() : StatementRecord(RecordFamily::ArrayOp) {}
    ArrayOp op = ArrayOp::Push;
    std::string name;
    int32_t handle = kNoArrayHandle;
    const ExprCode* value = nullptr;  // PUSH, INSERT
    const ExprCode* index = nullptr;  // INSERT, DELETE
    int targetId = -1;                // POP's optional variable, resolved while parsing
    // SORT's optional range and key column.
    bool hasRange = false;
    const ExprCode* from = nullptr;
    const ExprCode* to = nullptr;
    const ExprCode* column = nullptr;
};

struct SplitRecord : StatementRecord {
    SplitRecord() : StatementRecord(RecordFamily::Split) {}
    std::string destination;
    int32_t handle = kNoArrayHandle;
    const ExprCode* text = nullptr;
    const ExprCode* delimiter = nullptr;
};

// ---- DIM name AS type and DIM name(bounds) AS type ----

// typeName of a primitive type word: this prefix and the word in lower case ("__prim_string").
inline constexpr std::string_view kPrimitiveTypePrefix = "__prim_";

struct DimTypeRecord : StatementRecord {
    DimTypeRecord() : StatementRecord(RecordFamily::DimType) {}
    std::string name;      // as written, trimmed
    std::string typeName;  // a declared TYPE's lower-cased name, or the prefix and the lower-cased type word
    bool isArray = false;
    const ExprCode* lowerBound = nullptr;  // array form only; none gives 0
    const ExprCode* upperBound = nullptr;  // array form only
    // Resolved on the first run: the variable's id and the type's index in the type table.
    int variableId = -1;
    int typeIndex = -1;
};

// ---- Dictionaries: DICT, DSET, DDEL / KEYREMOVE, DCLEAR and DKEYS ----

// The language's own operation numbers.
enum class DictOp : uint8_t { Create = 0, Set = 1, Delete = 2, Clear = 3, Keys = 4 };

struct DictRecord : StatementRecord {
    DictRecord() : StatementRecord(RecordFamily::Dictionary) {}
    DictOp op = DictOp::Create;
    std::string name;         // as written, trimmed
    int32_t handle = -1;      // the registry's handle of the name, once looked up
    std::string destination;  // DKEYS: the array that receives the keys
    int32_t destinationHandle = -1;
    const ExprCode* key = nullptr;    // DSET, DDEL
    const ExprCode* value = nullptr;  // DSET
};

// ---- MAT PRINT ----

struct MatPrintRecord : StatementRecord {
    MatPrintRecord() : StatementRecord(RecordFamily::MatPrint) {}
    std::string name;                  // as written, trimmed
    const ExprCode* format = nullptr;  // none when absent
};

// ---- Sound and timing: SOUND, PLAYSOUND, SLEEP / WAIT / PAUSE and ALERT (BEEP has no operands) ----

enum class SoundOp : uint8_t { Sound, PlaySound, Sleep, Alert };

struct SoundRecord : StatementRecord {
    SoundRecord() : StatementRecord(RecordFamily::Sound) {}
    SoundOp op = SoundOp::Sound;
    const ExprCode* first = nullptr;   // SOUND: frequency; PLAYSOUND: file; SLEEP: duration; ALERT: message
    const ExprCode* second = nullptr;  // SOUND: duration; PLAYSOUND: the mode, none when absent
};

// ---- READ and RESTORE ----

// One READ target: a variable (p, p.x), or an element of an array (a(i), t(i, j), pts(i).x reads into the array
// pts.x). The name is joined with its field as written.
struct ReadTargetRecord {
    std::string name;
    const ExprCode* index1 = nullptr;  // none for a variable
    const ExprCode* index2 = nullptr;
    int variableId = -1;       // variables: resolved while parsing
    int32_t arrayHandle = -1;  // elements: the array registry's handle of the name, once looked up
};

struct ReadRecord : StatementRecord {
    ReadRecord() : StatementRecord(RecordFamily::Read) {}
    std::vector<ReadTargetRecord> targets;
};

// A RESTORE target not yet looked up in the DATA-label table, and one that is not there.
inline constexpr int64_t kDataLabelUnresolved = -1;
inline constexpr int64_t kDataLabelUnknown = -2;

struct RestoreRecord : StatementRecord {
    RestoreRecord() : StatementRecord(RecordFamily::Restore) {}
    std::string label;  // lower case; empty for a plain RESTORE
    // The DATA position the label stands for, looked up on the first run (the table is complete by then).
    int64_t position = kDataLabelUnresolved;
};

// ---- File channels: OPEN, CLOSE, and SEEK / KILL / NAME ----

struct OpenRecord : StatementRecord {
    OpenRecord() : StatementRecord(RecordFamily::Open) {}
    const ExprCode* fileName = nullptr;
    std::string mode;  // lower case: "input", "output", "append", "binary" or "random"
    const ExprCode* channel = nullptr;
};

struct CloseRecord : StatementRecord {
    CloseRecord() : StatementRecord(RecordFamily::Close) {}
    std::vector<const ExprCode*> channels;  // none: every channel
};

// The language's own operation numbers.
enum class FileOp : uint8_t { Seek = 0, Kill = 1, Name = 2 };

struct FileOpRecord : StatementRecord {
    FileOpRecord() : StatementRecord(RecordFamily::FileOp) {}
    FileOp op = FileOp::Seek;
    const ExprCode* first = nullptr;   // SEEK: channel; KILL: path; NAME: old path
    const ExprCode* second = nullptr;  // SEEK: position; NAME: new path
};

}  // namespace tarnwick

// The assignment and procedure statements' records, in a header of their own.
#include "exec/assignment_records.h"
