// The dictionary statements. DSET and DKEYS stop the run on a missing dictionary; DDEL and DCLEAR say so and
// go on. Keys and values are evaluated before the dictionary is looked up, so that a FUNCTION called by them
// (which may CLEAR) cannot leave the statement holding a dictionary that no longer exists.
#include "exec/dictionary_statements.h"

#include <string>
#include <string_view>

#include "eval/evaluator.h"
#include "exec/exec_support.h"
#include "runtime/arrays.h"
#include "runtime/dictionaries.h"

namespace tarnwick {

namespace {

bool setValue(Interpreter& interp, DictStmt& stmt) {
    const Value key = evaluate(interp, stmt.key.get());
    const Value value = evaluate(interp, stmt.value.get());
    Dictionary* dict = findDictCached(interp.dictionaries, stmt.handle, stmt.name);
    if (!dict) return stopRun(interp, "Dictionary not defined in DSET: " + stmt.name);
    const std::string shownKey = key.isString() ? std::string() : dictKey(interp.report, key);
    const std::string_view keyText = key.isString() ? std::string_view(key.text) : std::string_view(shownKey);
    setEntry(interp.report, dict->table, keyText, value);
    return false;
}

bool deleteEntry(Interpreter& interp, DictStmt& stmt) {
    const Value key = evaluate(interp, stmt.key.get());
    Dictionary* dict = findDictCached(interp.dictionaries, stmt.handle, stmt.name);
    if (!dict) {
        printLine(interp.report, "Dictionary not defined in DDEL: " + stmt.name);
        return false;
    }
    dict->table.removeKey(dictKey(interp.report, key));
    return false;
}

bool clearEntries(Interpreter& interp, DictStmt& stmt) {
    Dictionary* dict = findDictCached(interp.dictionaries, stmt.handle, stmt.name);
    if (!dict) {
        printLine(interp.report, "Dictionary not defined in DCLEAR: " + stmt.name);
        return false;
    }
    dict->table = VarTable{};
    return false;
}

// The keys go into the string array in slot order, the order the hash table holds them in.
bool listKeys(Interpreter& interp, DictStmt& stmt) {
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

bool executeDictStatement(Interpreter& interp, DictStmt& stmt) {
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
