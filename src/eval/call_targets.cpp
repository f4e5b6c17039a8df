// User FUNCTIONs as call targets of expressions: found by name among the procedures (a SUB does not count).
// Array elements are read in array_elements.cpp.
#include "eval/call_targets.h"

#include "exec/procedure_calls.h"

namespace tarnwick {

int findUserFunction(Interpreter& interp, std::string_view lowerName) {
    const int index = findProcedure(interp, lowerName);
    return index >= 0 && interp.procedures[static_cast<size_t>(index)].isFunction ? index : -1;
}

bool callUserFunction(Interpreter& interp, int function, const CallArguments& args, double& number, Value& result) {
    return callProcedure(interp, function, args, number, result);
}

}  // namespace tarnwick
