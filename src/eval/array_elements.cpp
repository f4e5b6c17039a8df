// Reading an array element in an expression, a(i) or t(i, j): the last resort for a call-shaped
// name that is neither a built-in nor a user FUNCTION.
#include <string>

#include "eval/call_targets.h"
#include "exec/exec_support.h"
#include "exec/interpreter.h"
#include "runtime/arrays.h"
#include "runtime/reporter.h"

namespace tarnwick {

// The call keeps the handle of its name, so each read is an index into the registry, not a name look-up.
// Read errors print the lower-case name and give 0; the run goes on.
bool readArrayElement(Interpreter& interp, const std::string& name, int argCount, int32_t& handle, const Value* a1,
                      const Value* a2, Value& result) {
    const ArrayObject* array = findArrayCached(interp.arrays, handle, name);
    if (array == nullptr) return false;
    result = Value{};
    if (a1 == nullptr || static_cast<int64_t>(argCount) != array->dims) {
        printLine(interp.report, "Wrong number of dimensions for array: " + name);
        return true;
    }
    const int64_t i = floorToInt64(a1->number);
    const int64_t j = array->dims == 2 && a2 != nullptr ? floorToInt64(a2->number) : 0;
    std::size_t offset = 0;
    if (!elementOffset(*array, i, j, offset)) {
        printLine(interp.report, "Subscript out of range: " + name);
    } else if (array->isString) {
        result = Value::fromText(array->strings[offset]);
    } else {
        result.number = array->numbers[offset];
    }
    return true;
}

}  // namespace tarnwick
