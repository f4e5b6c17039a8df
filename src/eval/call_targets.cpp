// User FUNCTIONs as call targets of expressions: found by name among the procedures (a SUB does not count),
// called with every argument evaluated again. Array elements are read in array_elements.cpp.
#include "eval/call_targets.h"

#include <vector>

#include "eval/evaluator.h"
#include "exec/interpreter.h"
#include "exec/procedure_calls.h"

namespace tarnwick {

int findUserFunction(Interpreter& interp, std::string_view lowerName) {
    const int index = findProcedure(interp, lowerName);
    return index >= 0 && interp.procedures[static_cast<size_t>(index)].isFunction ? index : -1;
}

// The first three arguments were already evaluated before the name was looked at; a FUNCTION takes fresh values
// of all of them, so an argument with a side effect (a call that prints) acts twice.
Value callUserFunction(Interpreter& interp, int function, const ExprNode& call) {
    std::vector<Value> args;
    args.reserve(call.args.size());
    for (const auto& arg : call.args) args.push_back(evaluate(interp, arg.get()));
    return callProcedure(interp, function, args);
}

}  // namespace tarnwick
