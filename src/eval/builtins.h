// The built-in function table: names, the functions behind them, and the calling convention they share.
// Each family file (string_functions.cpp, numeric_functions.cpp, ...) contributes a table of entries.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "runtime/value.h"

namespace tarnwick {

struct Interpreter;
struct ExprNode;

// What a built-in sees of its call: the call node (every argument expression is in node.args) and the
// first three arguments, already evaluated once before the name was looked at.
struct CallContext {
    Interpreter& interp;
    const ExprNode& node;
    const Value* arg[3];  // nullptr when the call has fewer arguments
    int argCount;
};

using BuiltinFunction = Value (*)(CallContext&);

struct BuiltinEntry {
    std::string_view name;  // lower case
    BuiltinFunction function;
};

// The tables of each family.
std::span<const BuiltinEntry> stringBuiltins();
std::span<const BuiltinEntry> numericBuiltins();
std::span<const BuiltinEntry> arrayBuiltins();
std::span<const BuiltinEntry> matrixBuiltins();

// Looks a lower-case name up in every family's table; nullptr when it is no built-in.
const BuiltinEntry* findBuiltin(std::string_view lowerName);

// Every family's table, in look-up order: a name present in two tables resolves to the first.
const std::vector<std::span<const BuiltinEntry>>& builtinTables();

}  // namespace tarnwick
