// Where user FUNCTIONs and arrays plug into expression evaluation: a name with parentheses that is not a
// built-in is looked up here, FUNCTIONs first, then arrays.
#pragma once

#include <string_view>

#include "parser/expr_node.h"
#include "runtime/value.h"

namespace tarnwick {

struct Interpreter;

// The number of the user FUNCTION with this lower-case name, or -1 (a SUB does not count). User FUNCTIONs are
// all known once parsing ends, so the evaluator asks once per call node.
int findUserFunction(Interpreter& interp, std::string_view lowerName);

// Calls user FUNCTION `function` with the arguments of `call` (all evaluated again, first to last).
Value callUserFunction(Interpreter& interp, int function, const ExprNode& call);

// Reads the array element `call` names (printing the subscript and dimension messages itself) into `result`;
// false when no array has that name. Arrays come and go at run time, so this is asked at every evaluation
// (call.arrayHint is free for a per-node cache). a1 and a2 are the pre-evaluated first two arguments.
bool readArrayElement(Interpreter& interp, const ExprNode& call, const Value* a1, const Value* a2, Value& result);

}  // namespace tarnwick
