// The variable store: name -> id resolution, typed reads, stores with the 16-digit rounding, save and restore.
#include "runtime/variable_store.h"

#include <utility>

#include "runtime/reporter.h"
#include "runtime/text_folding.h"
#include "runtime/value_text.h"

namespace tarnwick {

namespace {

// The marker and record tables are rarely used, so their lookups are skipped while they are empty.
bool markedAsString(const VariableStore& store, std::string_view lower) {
    if (store.stringMarkers.empty()) return false;
    const std::string* marker = store.stringMarkers.find(lower);
    return marker && *marker == "1";
}

const std::string* recordEntry(const VariableStore& store, std::string_view lower) {
    if (store.recordInstances.empty()) return nullptr;
    const std::string* type = store.recordInstances.find(lower);
    return (type && !type->empty()) ? type : nullptr;
}

// The slot's mirror of its name's marks.
void mirrorName(VariableSlot& slot, const VariableName& name) {
    slot.numericName = !name.endsInDollar && !name.markedString && !name.isRecord;
}

// Brings the per-name mirrors of the two tables up to date for every name of this lower-cased form.
void refreshMarks(VariableStore& store, std::string_view lower) {
    for (std::size_t id = 0; id < store.names.size(); ++id) {
        VariableName& name = store.names[id];
        if (name.lower != lower) continue;
        name.markedString = markedAsString(store, lower);
        name.isRecord = recordEntry(store, lower) != nullptr;
        mirrorName(store.slots[id], name);
    }
}

// Another slot's content (or a saved one) into `to`, whose name, and so its mirror of it, stays.
void assignContent(VariableSlot& to, VariableSlot from) {
    const bool numericName = to.numericName;
    to = std::move(from);
    to.numericName = numericName;
}

void setStringValue(Value& out, std::string_view text) {
    out.isNumber = 0;
    out.isBoolean = 0;
    out.isComplex = 0;
    out.isRational = 0;
    out.numerator = 0;
    out.denominator = 1;
    out.number = 0.0;
    out.text.assign(text);
    out.imaginary = 0.0;
}

bool isPlainNumber(const Value& v) { return v.isNumber && !v.isBoolean && !v.isRational && !v.isComplex; }

// Whether the text of x is the text of its 16-digit rounding (true but for a few numbers next to a power of ten).
bool textComesBack(double x, double rounded) { return rounded == x || !storedTextMayDiffer(x, rounded); }

// The parts that the "CPLX:" text reads back as (each rounded to 16 digits, as its text gives it), and the text
// itself only when it would not come back from those parts.
void storeComplex(VariableSlot& slot, double re, double im) {
    slot.holdsNumber = false;
    slot.decoded = DecodedKind::Complex;
    slot.number = roundTo16Digits(re);
    slot.imaginary = roundTo16Digits(im);
    slot.text.clear();
    slot.textFromParts = textComesBack(re, slot.number) && textComesBack(im, slot.imaginary);
    if (!slot.textFromParts) appendComplexText(slot.text, re, im);
}

// The text of a slot that does not hold a number.
std::string slotText(const VariableSlot& slot) {
    return slot.textFromParts ? complexToText(slot.number, slot.imaginary) : slot.text;
}

// Before the text is changed in place or moved out: written from the parts when only those are kept.
void writeTextOut(VariableSlot& slot) {
    if (!slot.textFromParts) return;
    appendComplexText(slot.text, slot.number, slot.imaginary);
    slot.textFromParts = false;
}

// The "RAT:" text written into the slot's own buffer, and beside it the fraction it reads back as. The text is
// read through doubles, so parts beyond 2^53 may read back as other numbers: those are left to the text.
void storeRational(Reporter& report, VariableSlot& slot, int64_t num, int64_t den) {
    constexpr int64_t kExactInDouble = int64_t{1} << 53;
    slot.holdsNumber = false;
    slot.textFromParts = false;
    slot.text.clear();
    appendRationalText(report, slot.text, num, den);
    const bool exact = num >= -kExactInDouble && num <= kExactInDouble && den <= kExactInDouble;
    slot.decoded = exact ? DecodedKind::Rational : DecodedKind::None;
    slot.numerator = num;
    slot.denominator = den;
}

}  // namespace

int variableId(VariableStore& store, std::string_view name) {
    name = trimBlanks(name);
    if (auto it = store.ids.find(name); it != store.ids.end()) return it->second;
    const int id = static_cast<int>(store.slots.size());
    store.slots.emplace_back();
    VariableName entry{std::string(name), lowerAscii(name), name.ends_with('$')};
    entry.markedString = markedAsString(store, entry.lower);
    entry.isRecord = recordEntry(store, entry.lower) != nullptr;
    mirrorName(store.slots.back(), entry);
    store.names.push_back(std::move(entry));
    store.ids.emplace(std::string(name), id);
    return id;
}

const std::string& variableName(const VariableStore& store, int id) { return store.names[id].name; }

void readVariableInto(const VariableStore& store, Reporter& report, int id, Value& out) {
    const VariableName& name = store.names[id];
    // Records travel by name: the receivers look the name up again.
    if (name.isRecord) {
        setStringValue(out, name.name);
        return;
    }
    const VariableSlot& slot = store.slots[id];
    if (name.endsInDollar || name.markedString) {
        if (slot.holdsNumber) {
            setStringValue(out, {});
            appendNumber(out.text, slot.number);
        } else if (slot.textFromParts) {
            setStringValue(out, {});
            appendComplexText(out.text, slot.number, slot.imaginary);
        } else {
            setStringValue(out, slot.text);
        }
        return;
    }
    if (slot.holdsNumber) {
        out.assignNumber(slot.number);
        return;
    }
    if (slot.decoded == DecodedKind::Complex) {
        out.assignNumber(slot.number);
        out.isComplex = 1;
        out.imaginary = slot.imaginary;
        return;
    }
    if (slot.decoded == DecodedKind::Rational) {
        out.assignNumber(static_cast<double>(slot.numerator) / static_cast<double>(slot.denominator));
        out.isRational = 1;
        out.numerator = slot.numerator;
        out.denominator = slot.denominator;
        return;
    }
    out = textToValue(report, slot.text);
}

bool readPlainNumberSlow(const VariableStore& store, int id, double& out) {
    const VariableSlot& slot = store.slots[id];
    if (!slot.numericName) return false;
    if (slot.holdsNumber) {
        out = slot.number;
        return true;
    }
    if (slot.textFromParts) return false;
    // A variable never assigned (or cleared) reads as 0.
    if (slot.text.empty()) {
        out = 0.0;
        return true;
    }
    // A numeral stored as text (an argument, an INPUT field) decodes by the VAL rules; anything that could be
    // a tagged or boolean text takes the general path.
    const char first = slot.text.front();
    if ((first >= '0' && first <= '9') || first == '-' || first == '.') {
        out = parseNumber(slot.text);
        return true;
    }
    return false;
}

Value readVariable(const VariableStore& store, Reporter& report, int id) {
    Value v;
    readVariableInto(store, report, id, v);
    return v;
}

void storeNumberAsText(VariableSlot& slot, double x) {
    slot.decoded = DecodedKind::None;
    slot.textFromParts = false;
    slot.holdsNumber = false;
    slot.text = formatNumber(x);
}

void storeValue(VariableStore& store, Reporter& report, int id, const Value& value) {
    if (isPlainNumber(value)) {
        storeNumber(store, id, value.number);
        return;
    }
    // valueToText's order: boolean, then rational, then complex.
    if (!value.isBoolean && value.isRational) {
        storeRational(report, store.slots[id], value.numerator, value.denominator);
        return;
    }
    if (!value.isBoolean && value.isComplex) {
        storeComplex(store.slots[id], value.number, value.imaginary);
        return;
    }
    // valueToText may print (a zero rational denominator) but never touches the slots.
    std::string text = valueToText(report, value);
    storeText(store, id, std::move(text));
}

void storeText(VariableStore& store, int id, std::string text) {
    VariableSlot& slot = store.slots[id];
    slot.holdsNumber = false;
    slot.decoded = DecodedKind::None;
    slot.textFromParts = false;
    slot.text = std::move(text);
}

bool hasRecordVariables(const VariableStore& store) { return !store.recordInstances.empty(); }

size_t variableTextSize(const VariableStore& store, int id) {
    const VariableSlot& slot = store.slots[id];
    if (slot.holdsNumber) return formatNumber(slot.number).size();
    return slot.textFromParts ? slotText(slot).size() : slot.text.size();
}

void appendText(VariableStore& store, int id, std::string_view suffix) {
    VariableSlot& slot = store.slots[id];
    if (slot.holdsNumber) {
        slot.text = formatNumber(slot.number);
        slot.holdsNumber = false;
    }
    writeTextOut(slot);
    slot.decoded = DecodedKind::None;
    slot.text += suffix;
}

bool lendText(VariableStore& store, int id, std::string& out) {
    VariableSlot& slot = store.slots[id];
    if (slot.holdsNumber) return false;
    writeTextOut(slot);
    slot.decoded = DecodedKind::None;
    out = std::move(slot.text);
    return true;
}

void returnLentText(VariableStore& store, int id, std::string& text) {
    store.slots[id].text = std::move(text);
}

std::string variableText(const VariableStore& store, int id) {
    const VariableSlot& slot = store.slots[id];
    return slot.holdsNumber ? formatNumber(slot.number) : slotText(slot);
}

double storedTextNumber(const VariableStore& store, int id) {
    const VariableSlot& slot = store.slots[id];
    return slot.textFromParts ? parseNumber(slotText(slot)) : parseNumber(slot.text);
}

bool variableIsEmpty(const VariableStore& store, int id) {
    const VariableSlot& slot = store.slots[id];
    return !slot.holdsNumber && !slot.textFromParts && slot.text.empty();
}

const std::string* storedStringText(const VariableStore& store, int id) {
    const VariableName& name = store.names[id];
    const VariableSlot& slot = store.slots[id];
    if (name.isRecord || !(name.endsInDollar || name.markedString) || slot.holdsNumber || slot.textFromParts) {
        return nullptr;
    }
    return &slot.text;
}

bool isStringVariable(const VariableStore& store, std::string_view name) {
    name = trimBlanks(name);
    if (name.ends_with('$')) return true;
    return !store.stringMarkers.empty() && markedAsString(store, lowerAscii(name));
}

std::string recordTypeOf(const VariableStore& store, std::string_view name) {
    if (store.recordInstances.empty()) return {};
    return store.recordInstances.get(lowerAscii(trimBlanks(name)));
}

const std::string* recordTypeOf(const VariableStore& store, int id) {
    const VariableName& name = store.names[static_cast<size_t>(id)];
    return name.isRecord ? recordEntry(store, name.lower) : nullptr;
}

void markStringVariable(VariableStore& store, std::string_view name) {
    const std::string lower = lowerAscii(trimBlanks(name));
    // Marking again changes nothing, and the refresh walks every name.
    if (markedAsString(store, lower)) return;
    store.stringMarkers.set(lower, "1");
    refreshMarks(store, lower);
}

void markRecordVariable(VariableStore& store, std::string_view name, std::string_view typeName) {
    const std::string lower = lowerAscii(trimBlanks(name));
    // A parameter that receives a record of the same type at every call changes nothing after the first.
    if (const std::string* current = recordEntry(store, lower); current && *current == typeName) return;
    store.recordInstances.set(lower, typeName);
    refreshMarks(store, lower);
}

void copyVariable(VariableStore& store, int to, int from) {
    if (to == from) return;
    assignContent(store.slots[static_cast<size_t>(to)], store.slots[static_cast<size_t>(from)]);
}

SavedSlot saveSlot(const VariableStore& store, int id) { return store.slots[id]; }

void restoreSlot(VariableStore& store, int id, SavedSlot saved) { assignContent(store.slots[id], std::move(saved)); }

void clearVariables(VariableStore& store) {
    for (std::size_t id = 0; id < store.slots.size(); ++id) {
        VariableName& name = store.names[id];
        name.markedString = name.isRecord = false;
        store.slots[id] = VariableSlot{};
        mirrorName(store.slots[id], name);
    }
    store.stringMarkers = VarTable{};
    store.recordInstances = VarTable{};
}

}  // namespace tarnwick
