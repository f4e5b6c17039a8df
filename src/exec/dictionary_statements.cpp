// The dictionary statements. DSET and DKEYS stop the run on a missing dictionary; DDEL and DCLEAR say so and
// go on. Keys and values are evaluated before the dictionary is looked up, so that a FUNCTION called by them
// (which may CLEAR) cannot leave the statement holding a dictionary that no longer exists.
#include "exec/dictionary_statements.h"

#include <string>
#include <string_view>

#include "exec/exec_support.h"
#include "runtime/arrays.h"
#include "runtime/dictionaries.h"
#include "runtime/variable_store.h"
#include "vm/opcodes.h"

namespace tarnwick {

namespace {

// The string variable that a key written as a bare variable names (DSET d, w$, ...), when it holds a text and
// the value's code calls no user FUNCTION: nothing else can change the variable while the value is evaluated,
// so its text, looked at in place afterwards, is the text reading it first would give. -1 otherwise.
int borrowableKey(Interpreter& interp, const DictRecord& stmt) {
    const ExprCode* key = stmt.key;
    const ExprCode* value = stmt.value;
    if (!key || !value || key->code.size() != 1 || key->code.front().op != Op::LoadVar) return -1;
    for (const CallSite& site : value->sites) {
        if (site.function >= 0) return -1;
    }
    const int id = key->code.front().a;
    return storedStringText(interp.variables, id) ? id : -1;
}

[[gnu::always_inline]] inline bool storeEntry(Interpreter& interp, DictRecord& stmt, std::string_view key,
                                            const Value& value) {
    Dictionary* dict = findDictCached(interp.dictionaries, stmt.handle, stmt.name);
    if (!dict) return stopRun(interp, "Dictionary not defined in DSET: " + stmt.name);
    setEntry(interp.report, dict->table, key, value);
    return false;
}

bool setValue(Interpreter& interp, DictRecord& stmt) {
    if (const int id = borrowableKey(interp, stmt); id >= 0) {
        const Value value = valueOf(interp, stmt.value);
        // Found only now: evaluating the value may have made new variables, moving the slots.
        const std::string* keyText = storedStringText(interp.variables, id);
        if (keyText) return storeEntry(interp, stmt, *keyText, value);
        const Value key = readVariable(interp.variables, interp.report, id);
        return storeEntry(interp, stmt, dictKey(interp.report, key), value);
    }
    const Value key = valueOf(interp, stmt.key);
    const Value value = valueOf(interp, stmt.value);
    if (key.isString()) return storeEntry(interp, stmt, key.text, value);
    return storeEntry(interp, stmt, dictKey(interp.report, key), value);
}

bool deleteEntry(Interpreter& interp, DictRecord& stmt) {
    const Value key = valueOf(interp, stmt.key);
    Dictionary* dict = findDictCached(interp.dictionaries, stmt.handle, stmt.name);
    if (!dict) {
        printLine(interp.report, "Dictionary not defined in DDEL: " + stmt.name);
        return false;
    }
    dict->table.removeKey(dictKey(interp.report, key));
    return false;
}

bool clearEntries(Interpreter& interp, DictRecord& stmt) {
    Dictionary* dict = findDictCached(interp.dictionaries, stmt.handle, stmt.name);
    if (!dict) {
        printLine(interp.report, "Dictionary not defined in DCLEAR: " + stmt.name);
        return false;
    }
    dict->table = VarTable{};
    return false;
}

// The keys go into the string array in slot order, the order the hash table holds them in.
bool listKeys(Interpreter& interp, DictRecord& stmt) {
    Dictionary* dict = findDictCached(interp.dictionaries, stmt.handle, stmt.name);
    if (!dict) return stopRun(interp, "Dictionary not defined in DKEYS: " + stmt.name);
    if (!stmt.destination.ends_with('$')) {
        return stopRun(interp, "Expected destination string array in DKEYS: " + stmt.destination);
    }
    const VarTable& table = dict->table;
    const ArrayStatus status =
        dimArray(interp.arrays, stmt.destination, ArrayShape{1, 0, table.count - 1, 0, 0});
    if (status != ArrayStatus::Ok) {
        return stopRun(interp, std::string(arrayStatusMessage(status)) + stmt.destination);
    }
    ArrayObject* keys = findArrayCached(interp.arrays, stmt.destinationHandle, stmt.destination);
    std::size_t next = 0;
    for (const VarSlot& slot : table.slots) {
        if (slot.used && next < keys->strings.size()) keys->strings[next++] = slot.key;
    }
    return false;
}

}  // namespace

bool executeDictStatement(Interpreter& interp, DictRecord& stmt) {
    switch (stmt.op) {
        case DictOp::Create:
            createDict(interp.dictionaries, stmt.name);
            return false;
        case DictOp::Set:
            return setValue(interp, stmt);
        case DictOp::Delete:
            return deleteEntry(interp, stmt);
        case DictOp::Clear:
            return clearEntries(interp, stmt);
        case DictOp::Keys:
            return listKeys(interp, stmt);
    }
    return false;
}

}  // namespace tarnwick
