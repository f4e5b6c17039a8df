// Small rules every statement family of the executor shares: counts narrowed to the console's int range,
// stopping the run with a message, reading a variable by the plain number rules, and the value of an
// expression or condition of an execution record.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "exec/interpreter.h"
#include "runtime/integer_conversions.h"
#include "runtime/reporter.h"
#include "runtime/value_text.h"
#include "runtime/variable_store.h"
#include "vm/machine.h"

namespace tarnwick {

// An integer narrowed to the int range the console takes for rows, columns and counts.
inline int clampToInt(int64_t n) {
    if (n > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (n < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(n);
}

// The "stop" error pattern: the message line, then the run ends. Returns true, the statement's result.
inline bool stopRun(Interpreter& interp, std::string_view message) {
    reportError(interp.report, message);
    interp.programCounter = haltIndex;
    return true;
}

// The variable id a statement names, looked up on its first execution and kept in the statement.
inline int resolveVariable(Interpreter& interp, int& cachedId, const std::string& name) {
    if (cachedId < 0) cachedId = variableId(interp.variables, name);
    return cachedId;
}

// The name, as written, of a record's variable id. Looked up where it is used: a FUNCTION run in between may
// create variables, and the store's table of names may then move.
inline const std::string& nameOf(const Interpreter& interp, int id) { return variableName(interp.variables, id); }

// A variable read with the plain number rules (see the variable store's storedNumber).
inline double storedNumber(const Interpreter& interp, int id) { return storedNumber(interp.variables, id); }

// The value of a record's expression; one the statement does not have is the number 0.
inline Value valueOf(Interpreter& interp, const ExprCode* code) { return code ? runCode(interp, *code) : Value{}; }

// Whether a record's condition holds (see runCondition); one the statement does not have is the number 0, false.
inline bool conditionHolds(Interpreter& interp, const ExprCode* code) { return code && runCondition(interp, *code); }

}  // namespace tarnwick
