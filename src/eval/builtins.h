// The built-in function table: names, the functions behind them, and the calling convention they share.
// Each family file (string_functions.cpp, numeric_functions.cpp, ...) contributes a table of entries.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/value.h"

namespace tarnwick {

struct Interpreter;
struct CallSite;
struct ExprCode;

// What a built-in sees of its call: the compiled call (the names its arguments are written as, and the code of
// every argument, in `code`) and the first three arguments, already evaluated once before the call.
struct CallContext {
    Interpreter& interp;
    const CallSite& site;
    const ExprCode& code;
    const Value* arg[3];  // nullptr when the call has fewer arguments
    int argCount;
};

// The name argument `index` is written as when it is a bare name (an array or dictionary argument), else nullptr.
const std::string* argumentName(const CallContext& call, int index);
// Evaluates argument `index` (again), as the language does for MIN, IIF and arguments past the third.
Value evaluateArgument(const CallContext& call, int index);
// A handle the built-in may keep between runs of this call (where it last found its dictionary).
int32_t& callHandle(const CallContext& call);

using BuiltinFunction = Value (*)(CallContext&);

// A built-in's number for one numeric argument given as its parts (im is 0 for a plain number), for the
// built-ins of one argument that read nothing else and print nothing: the machine's run on doubles calls it
// without building Values, also on a complex variable read only as such an argument (CABS(z)).
using PartsFunction = double (*)(double re, double im);

struct BuiltinEntry {
    std::string_view name;  // lower case
    BuiltinFunction function;
    PartsFunction onParts = nullptr;  // gives what `function` would on such an argument, where there is one
};

// The tables of each family.
std::span<const BuiltinEntry> stringBuiltins();
std::span<const BuiltinEntry> numericBuiltins();
std::span<const BuiltinEntry> arrayBuiltins();
std::span<const BuiltinEntry> matrixBuiltins();
std::span<const BuiltinEntry> complexBuiltins();
std::span<const BuiltinEntry> rationalBuiltins();
std::span<const BuiltinEntry> dictionaryBuiltins();
std::span<const BuiltinEntry> fileBuiltins();

// Looks a lower-case name up in every family's table; nullptr when it is no built-in.
const BuiltinEntry* findBuiltin(std::string_view lowerName);

// Every family's table, in look-up order: a name present in two tables resolves to the first.
const std::vector<std::span<const BuiltinEntry>>& builtinTables();

}  // namespace tarnwick
