// Small rules every statement family of the executor shares: the floor rule for counts, stopping the run
// with a message, and reading a variable by the plain number rules.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "exec/interpreter.h"
#include "runtime/reporter.h"
#include "runtime/value_text.h"
#include "runtime/variable_store.h"

namespace tarnwick {

// The largest integer not above x, saturated to the 64-bit range (NaN counts as 0), so that no count, level
// or position taken from a number can overflow.
inline int64_t floorToInt64(double x) {
    if (std::isnan(x)) return 0;
    const double f = std::floor(x);
    if (f >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
    if (f <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(f);
}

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

// A variable read with the plain number rules (parseNumber of its stored text): a rational, complex or
// boolean text counts as 0. A slot holding a number already has its 16-digit value.
inline double storedNumber(const Interpreter& interp, int id) {
    const VariableSlot& slot = interp.variables.slots[static_cast<size_t>(id)];
    return slot.holdsNumber ? slot.number : parseNumber(slot.text);
}

}  // namespace tarnwick
