// What built-in functions that take a whole array, dictionary or matrix by name share: how the name is read
// from an argument, and the element-read hook of the evaluator.
#pragma once

#include <string>

#include "eval/builtins.h"

namespace tarnwick {

// The container name given by argument `index`: a bare variable reference gives its name as written (so
// UBOUND(a) names the array a), anything else its evaluated text (UBOUND("a"), and UBOUND(a()), which the
// parser turns into the text "a"). Arguments 0 to 2 use the value evaluated before the call; "" when absent.
std::string containerName(const CallContext& call, int index);

}  // namespace tarnwick
