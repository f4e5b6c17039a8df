// The built-in functions that inspect arrays: UBOUND, LBOUND, EMPTY, FIND and JOIN$.
#include "eval/array_functions.h"

#include <string>
#include <string_view>

#include "runtime/reporter.h"
#include "eval/text_limit.h"
#include "exec/exec_support.h"
#include "exec/interpreter.h"
#include "runtime/arrays.h"
#include "runtime/reporter.h"
#include "runtime/value_text.h"

namespace tarnwick {

std::string containerName(const CallContext& call, int index) {
    if (index < 0 || index >= call.argCount) return "";
    if (const std::string* name = argumentName(call, index)) return *name;
    if (index < 3 && call.arg[index] != nullptr) return call.arg[index]->text;
    return evaluateArgument(call, index).text;
}

namespace {

// UBOUND and LBOUND: dimension 1 (the default) or, for a table, 2. Failures print and give 0.
Value bound(CallContext& call, std::string_view function, bool upper) {
    const std::string name = containerName(call, 0);
    const ArrayObject* array = findArray(call.interp.arrays, name);
    if (array == nullptr) {
        printLine(call.interp.report, "Array not found in " + std::string(function) + ": " + name);
        return Value{};
    }
    const int64_t dimension = call.arg[1] != nullptr ? floorToInt64(call.arg[1]->number) : 1;
    if (dimension == 1) return Value::fromNumber(static_cast<double>(upper ? array->upper1 : array->lower1));
    if (dimension == 2 && array->dims == 2) {
        return Value::fromNumber(static_cast<double>(upper ? array->upper2 : array->lower2));
    }
    printLine(call.interp.report, "Invalid dimension in " + std::string(function) + ": " + integerPrintForm(dimension));
    return Value{};
}

Value uboundFunction(CallContext& call) { return bound(call, "UBOUND", true); }
Value lboundFunction(CallContext& call) { return bound(call, "LBOUND", false); }

// EMPTY(x): an existing array is empty when it has no rows; any other value when it is 0 or "".
Value emptyFunction(CallContext& call) {
    if (call.argCount == 0 || call.arg[0] == nullptr) return Value::fromBoolean(true);
    if (const ArrayObject* array = findArray(call.interp.arrays, containerName(call, 0))) {
        return Value::fromBoolean(array->upper1 < array->lower1);
    }
    const Value& value = *call.arg[0];
    return Value::fromBoolean(value.isString() ? value.text.empty() : value.number == 0.0);
}

// FIND(arr, value): the subscript of the first equal element, else -1. A value of the other kind than the
// elements compares as 0 or as the empty text.
Value findFunction(CallContext& call) {
    if (call.argCount < 2 || call.arg[1] == nullptr) return Value::fromNumber(-1);
    const ArrayObject* array = findArray(call.interp.arrays, containerName(call, 0));
    if (array == nullptr || array->dims != 1) return Value::fromNumber(-1);
    const Value& value = *call.arg[1];
    std::size_t position = 0;
    if (array->isString) {
        const std::string_view wanted = value.isString() ? std::string_view(value.text) : std::string_view();
        while (position < array->strings.size() && array->strings[position] != wanted) ++position;
        if (position == array->strings.size()) return Value::fromNumber(-1);
    } else {
        const double wanted = value.isString() ? 0.0 : value.number;
        while (position < array->numbers.size() && array->numbers[position] != wanted) ++position;
        if (position == array->numbers.size()) return Value::fromNumber(-1);
    }
    return Value::fromNumber(static_cast<double>(array->lower1) + static_cast<double>(position));
}

// JOIN$(arr [, sep]): the elements in order, numbers in their printed form.
Value joinFunction(CallContext& call) {
    const std::string name = containerName(call, 0);
    const ArrayObject* array = findArray(call.interp.arrays, name);
    if (array == nullptr || array->dims != 1) {
        printLine(call.interp.report, "Expected 1D array in JOIN$: " + name);
        return Value::fromText("");
    }
    const std::string_view separator =
        call.arg[1] != nullptr && call.arg[1]->isString() ? std::string_view(call.arg[1]->text) : std::string_view();
    std::string joined;
    const std::size_t count = array->isString ? array->strings.size() : array->numbers.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A number's printed form is short; the separator and string elements are checked before they grow
        // the result past the text limit.
        const std::size_t added = (i > 0 ? separator.size() : 0) + (array->isString ? array->strings[i].size() : 32);
        if (!grownTextFits(call.interp, joined.size(), added, "JOIN$")) return Value::fromText("");
        if (i > 0) joined += separator;
        if (array->isString) {
            joined += array->strings[i];
        } else {
            appendNumber(joined, array->numbers[i]);
        }
    }
    return Value::fromText(std::move(joined));
}

constexpr BuiltinEntry kArrayBuiltins[] = {
    {"ubound", uboundFunction}, {"lbound", lboundFunction}, {"empty", emptyFunction},
    {"find", findFunction},     {"join$", joinFunction},
};

}  // namespace

std::span<const BuiltinEntry> arrayBuiltins() { return kArrayBuiltins; }

}  // namespace tarnwick
