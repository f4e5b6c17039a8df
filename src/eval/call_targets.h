// Where user FUNCTIONs and arrays plug into expressions: a name with parentheses that is not a built-in is a
// user FUNCTION when one has that name, and otherwise an array element.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "runtime/value.h"

namespace tarnwick {

struct Interpreter;

// The number of the user FUNCTION with this lower-case name, or -1 (a SUB does not count). User FUNCTIONs are
// all known once parsing ends, so the compiler asks once per call.
int findUserFunction(Interpreter& interp, std::string_view lowerName);

// Calls user FUNCTION `function` with arguments already evaluated, first to last; its result goes into `result`.
void callUserFunction(Interpreter& interp, int function, std::span<const Value> args, Value& result);

// Reads the element of the array `name` (lower case) that a1 and a2, the evaluated first two of `argCount`
// subscripts, index, printing the subscript and dimension messages itself, into `result`; false when no array
// has that name. Arrays come and go at run time, so this is asked at every read; `handle` keeps where the name
// was last found.
bool readArrayElement(Interpreter& interp, const std::string& name, int argCount, int32_t& handle, const Value* a1,
                      const Value* a2, Value& result);

}  // namespace tarnwick
