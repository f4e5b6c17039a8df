// The dictionary functions DLEN, DHAS / KEYEXISTS, DGET$ and DGET. Only DLEN reports a missing dictionary;
// the others answer false, the default or the empty result.
#include <string>

#include "eval/array_functions.h"
#include "exec/interpreter.h"
#include "runtime/dictionaries.h"
#include "runtime/reporter.h"
#include "runtime/value_text.h"

namespace tarnwick {

namespace {

// The dictionary named by the first argument. A bare name is found through the handle the call keeps, without
// a copy of the name; `name` is filled only for a name given as an expression.
Dictionary* dictionaryArgument(CallContext& call, std::string& name) {
    if (const std::string* bare = argumentName(call, 0)) {
        return findDictCached(call.interp.dictionaries, callHandle(call), *bare);
    }
    name = containerName(call, 0);
    return findDict(call.interp.dictionaries, name);
}

// The entry of the key given as argument 1, or nullptr when the dictionary or the key is missing.
const VarSlot* storedEntry(CallContext& call) {
    std::string name;
    Dictionary* dict = dictionaryArgument(call, name);
    if (dict == nullptr || call.arg[1] == nullptr) return nullptr;
    const Value& key = *call.arg[1];
    return key.isString() ? dict->table.findSlot(key.text)
                          : dict->table.findSlot(dictKey(call.interp.report, key));
}

Value dlenFunction(CallContext& call) {
    std::string name;
    const Dictionary* dict = dictionaryArgument(call, name);
    if (dict == nullptr) {
        const std::string* bare = argumentName(call, 0);
        printLine(call.interp.report, "Dictionary not defined in DLEN: " + (bare != nullptr ? *bare : name));
        return Value{};
    }
    return Value::fromNumber(static_cast<double>(dict->table.count));
}

Value dhasFunction(CallContext& call) {
    if (call.argCount < 2) return Value::fromBoolean(false);
    return Value::fromBoolean(storedEntry(call) != nullptr);
}

// A stored rational or complex text is shown as PRINT shows it; any other text as it is.
Value dgetTextFunction(CallContext& call) {
    if (const VarSlot* entry = storedEntry(call)) {
        if (entry->holdsNumber) return Value::fromText(formatNumber(entry->number()));
        const std::string& stored = entry->value;
        int64_t num = 0, den = 1;
        double re = 0.0, im = 0.0;
        if (parseRationalText(call.interp.report, stored, num, den)) {
            return Value::fromText(rationalDisplay(call.interp.report, num, den));
        }
        if (parseComplexText(stored, re, im)) return Value::fromText(complexDisplay(re, im));
        return Value::fromText(stored);
    }
    const Value* fallback = call.arg[2];
    return Value::fromText(fallback != nullptr && fallback->isString() ? fallback->text : std::string());
}

// A stored rational or complex text gives that value; any other text its VAL, so a stored "true" reads as 0. A
// number kept as it is is what its text reads back as.
Value dgetFunction(CallContext& call) {
    if (const VarSlot* entry = storedEntry(call)) {
        if (entry->holdsNumber) return Value::fromNumber(entry->number());
        const std::string& stored = entry->value;
        int64_t num = 0, den = 1;
        double re = 0.0, im = 0.0;
        if (parseRationalText(call.interp.report, stored, num, den)) return Value::fromRational(num, den);
        if (parseComplexText(stored, re, im)) return Value::fromComplex(re, im);
        return Value::fromNumber(parseNumber(stored));
    }
    return Value::fromNumber(call.arg[2] != nullptr ? call.arg[2]->number : 0.0);
}

constexpr BuiltinEntry kDictionaryBuiltins[] = {
    {"dlen", dlenFunction},      {"dhas", dhasFunction}, {"keyexists", dhasFunction},
    {"dget$", dgetTextFunction}, {"dget", dgetFunction},
};

}  // namespace

std::span<const BuiltinEntry> dictionaryBuiltins() { return kDictionaryBuiltins; }

}  // namespace tarnwick
