// The scalar variables of a run. Each distinct name (trimmed, letter case kept, with its "$" and any ".field"
// suffix) gets an integer id once; slots live in a vector indexed by id. A slot holding a plain number keeps the
// double already rounded to 16 significant digits, so reading it neither parses nor allocates; every other value
// is kept as its stored text. Observably every variable still holds the text form of its value.
#pragma once

#include <cstdint>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/value.h"
#include "runtime/value_text.h"
#include "runtime/var_table.h"

namespace tarnwick {

struct Reporter;

// Which decoded value a slot keeps beside a tagged stored text.
enum class DecodedKind : uint8_t { None, Complex, Rational };

struct VariableSlot {
    // Either `number` (a plain number, already rounded) or `text` (any other stored text) is the content.
    bool holdsNumber = false;
    // Whether the slot's name is numeric: neither ending in "$", nor marked string by DIM AS STRING, nor a
    // record. A mirror of the name's marks kept by the store for this id; it belongs to the slot and not to its
    // content, so copying or restoring a content leaves it as it is. With holdsNumber beside it, reading a plain
    // number looks at the slot alone.
    bool numericName = true;
    // With `text` holding a complex "CPLX:" or rational "RAT:" form: the value that text reads back as, in
    // `number` and `imaginary` or in `numerator` and `denominator`, so that reading the variable in a loop neither
    // parses nor allocates. Only storeValue sets it; every other write of the slot clears it.
    DecodedKind decoded = DecodedKind::None;
    // A complex value whose text comes back from its two parts as kept: the text is not written at each store
    // (formatting both parts would cost more than the arithmetic of a loop like z = z * z + c) but made from
    // the parts when something reads it. `text` is then empty.
    bool textFromParts = false;
    double number = 0.0;
    double imaginary = 0.0;
    int64_t numerator = 0;
    int64_t denominator = 1;
    std::string text;
};

struct VariableName {
    std::string name;   // as written, trimmed
    std::string lower;  // key of the string-type markers and record instances
    bool endsInDollar = false;
    // Mirrors of the two tables below for this name, kept by markStringVariable, markRecordVariable and
    // clearVariables, so that reading a variable never hashes its name.
    bool markedString = false;
    bool isRecord = false;
};

// Transparent hashing so that names met at run time are looked up without building a std::string.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct VariableStore {
    std::vector<VariableSlot> slots;  // indexed by id
    std::vector<VariableName> names;  // indexed by id
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> ids;
    // Lower-cased name -> "1" for DIM name AS STRING. Written only through markStringVariable.
    VarTable stringMarkers;
    // Lower-cased name -> lower-cased TYPE name of a record variable. Written only through markRecordVariable.
    VarTable recordInstances;
};

// A slot's content taken aside while a procedure call overwrites it; restoring it gives back the same text.
using SavedSlot = VariableSlot;

// Finds or creates the id of a variable name (spaces around it are ignored, letter case is kept). Ids stay valid
// for the whole process, across CLEAR. Creating an id may move the slot vector: hold no slot references across it.
int variableId(VariableStore& store, std::string_view name);
const std::string& variableName(const VariableStore& store, int id);

// The value of a bare variable name in an expression: a record variable reads as its own name, a string variable
// (name ending in "$", or marked by DIM AS STRING) as its text, any other variable as its decoded stored text.
Value readVariable(const VariableStore& store, Reporter& report, int id);
// Whether the variable is numeric, neither marked string by DIM AS STRING nor a record.
inline bool isPlainNumericVariable(const VariableStore& store, int id) {
    return store.slots[static_cast<std::size_t>(id)].numericName;
}
// The plain number a numeric variable reads as, without building a Value: false when the read needs the
// general rules (a string-typed or record variable, or a stored text such as "true", "CPLX:" or "RAT:").
bool readPlainNumberSlow(const VariableStore& store, int id, double& out);
inline bool readPlainNumber(const VariableStore& store, int id, double& out) {
    // The common case, kept inline for the evaluator's hot path: a numeric name, neither marked string by
    // DIM AS STRING nor a record, holding a plain number.
    const VariableSlot& slot = store.slots[static_cast<std::size_t>(id)];
    if (slot.holdsNumber && slot.numericName) {
        out = slot.number;
        return true;
    }
    return readPlainNumberSlow(store, id, out);
}
// The parts of a numeric variable holding a complex value, as readVariable gives them, without building a Value:
// false for any other content.
inline bool readComplexParts(const VariableStore& store, int id, double& re, double& im) {
    const VariableSlot& slot = store.slots[static_cast<std::size_t>(id)];
    if (!slot.numericName || slot.holdsNumber || slot.decoded != DecodedKind::Complex) return false;
    re = slot.number;
    im = slot.imaginary;
    return true;
}
// The same, overwriting every field of `out` (its text buffer is reused).
void readVariableInto(const VariableStore& store, Reporter& report, int id, Value& out);

// Stores the stored form of `value` (what valueToText gives); a plain number stays decoded.
void storeValue(VariableStore& store, Reporter& report, int id, const Value& value);
// A number kept as its stored text (see storeNumber).
void storeNumberAsText(VariableSlot& slot, double x);
// Stores a number (the 16-digit rounding applies). Inline: every store of a loop goes through it.
inline void storeNumber(VariableStore& store, int id, double x) {
    VariableSlot& slot = store.slots[static_cast<std::size_t>(id)];
    const double rounded = roundTo16Digits(x);
    // The few numbers whose stored text would not come back from the rounded number stay text: a string-typed
    // read of the variable shows the text itself. A number that rounds to itself always comes back.
    if (rounded != x && storedTextMayDiffer(x, rounded)) {
        storeNumberAsText(slot, x);
        return;
    }
    // A slot holding a number has nothing else to clear: its text is empty and nothing is decoded beside it.
    if (slot.holdsNumber) {
        slot.number = rounded;
        return;
    }
    slot.decoded = DecodedKind::None;
    slot.textFromParts = false;
    slot.holdsNumber = true;
    slot.number = rounded;
    slot.text.clear();
}
// Stores a raw stored text.
void storeText(VariableStore& store, int id, std::string text);
// The stored text ("" for a variable never assigned).
std::string variableText(const VariableStore& store, int id);
// A variable read with the plain number rules (parseNumber of its stored text): a rational, complex or boolean
// text counts as 0. A slot holding a number already has its 16-digit value: inline, as NEXT reads its counter
// so at every round.
double storedTextNumber(const VariableStore& store, int id);
inline double storedNumber(const VariableStore& store, int id) {
    const VariableSlot& slot = store.slots[static_cast<std::size_t>(id)];
    return slot.holdsNumber ? slot.number : storedTextNumber(store, id);
}
// Whether any variable is a record (then reading a variable name may give the record's name).
bool hasRecordVariables(const VariableStore& store);
// The length of the stored text, without copying it.
size_t variableTextSize(const VariableStore& store, int id);
// Appends to the stored text in place (s$ = s$ + t without copying s$).
void appendText(VariableStore& store, int id, std::string_view suffix);
// Lends the stored text of a variable holding text: moved out into `out` and later given back with
// returnLentText. Nothing may read or write the variable in between.
bool lendText(VariableStore& store, int id, std::string& out);
void returnLentText(VariableStore& store, int id, std::string& text);
// Whether the stored text is empty (a slot holding a number never is).
bool variableIsEmpty(const VariableStore& store, int id);
// The text a string variable reads as, where it lies, when it is kept as that text (not a record's name, a
// number or a complex value's parts); nullptr otherwise. Valid until the variable is next written.
const std::string* storedStringText(const VariableStore& store, int id);

// True when the name ends in "$" or the string-type markers map its lower-cased form to "1".
inline bool isStringVariable(const VariableStore& store, int id) {
    const VariableName& name = store.names[static_cast<std::size_t>(id)];
    return name.endsInDollar || name.markedString;
}
bool isStringVariable(const VariableStore& store, std::string_view name);
// The record-instance entry of the name (its TYPE name), or "" when it is not a record variable.
std::string recordTypeOf(const VariableStore& store, std::string_view name);
// The same for a variable id, without a copy; nullptr when the variable is not a record.
const std::string* recordTypeOf(const VariableStore& store, int id);

// DIM name AS STRING: the name is string-typed in every letter case from now on.
void markStringVariable(VariableStore& store, std::string_view name);
// DIM name AS type, or a record passed to a parameter: the name (any letter case) is a record of that type.
void markRecordVariable(VariableStore& store, std::string_view name, std::string_view typeName);

// to := the stored text of from, exactly (a rational or complex text stays as it is).
void copyVariable(VariableStore& store, int to, int from);

SavedSlot saveSlot(const VariableStore& store, int id);
void restoreSlot(VariableStore& store, int id, SavedSlot saved);
// The same without copying a text, for a procedure call that takes a variable over: the content moves into
// `saved` (the slot is left as it was, to be stored at once) and later back. A plain number moves as the number
// alone (a slot holding one has nothing decoded beside it and an empty text); a text changes places with the
// buffer `saved` held, so that calls reuse their buffers. Inline: every parameter of every call goes through both.
inline void copyDecodedFields(VariableSlot& to, const VariableSlot& from) {
    // A complex value kept as its parts alone keeps an empty text, so only the decoded fields need moving.
    to.holdsNumber = from.holdsNumber;
    to.decoded = from.decoded;
    to.textFromParts = from.textFromParts;
    to.number = from.number;
    to.imaginary = from.imaginary;
    to.numerator = from.numerator;
    to.denominator = from.denominator;
}
// A variable never assigned holds the empty text, like a plain number nothing to move: only a text with
// characters changes places.
inline void setAsideSlot(VariableSlot& slot, SavedSlot& saved) {
    if (slot.holdsNumber) {
        saved.holdsNumber = true;
        saved.number = slot.number;
        return;
    }
    copyDecodedFields(saved, slot);
    if (slot.text.empty()) {
        if (!saved.text.empty()) saved.text.clear();
        return;
    }
    saved.text.swap(slot.text);
    slot.text.clear();
}
// A buffer larger than this that a call leaves behind is released rather than kept for the next call.
inline constexpr std::size_t kKeptBufferBytes = 1024;
inline void putBackSlot(VariableSlot& slot, SavedSlot& saved) {
    if (saved.holdsNumber) {
        slot.holdsNumber = true;
        slot.decoded = DecodedKind::None;
        slot.textFromParts = false;
        slot.number = saved.number;
        if (!slot.text.empty()) slot.text.clear();
        return;
    }
    copyDecodedFields(slot, saved);
    if (saved.text.empty()) {
        if (!slot.text.empty()) slot.text.clear();
        return;
    }
    slot.text.swap(saved.text);
    if (saved.text.capacity() > kKeptBufferBytes) std::string().swap(saved.text);
}

// CLEAR: every variable back to the empty text; string-type markers and record instances recreated empty.
void clearVariables(VariableStore& store);

}  // namespace tarnwick
