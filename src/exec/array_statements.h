// Executing the array statements: DIM, REDIM, ERASE, SPLIT and the list operations PUSH/APPEND, POP, INSERT,
// DELETE, SORT and REVERSE. Each returns true when it stopped the run, false to go on.
#pragma once

#include "exec/interpreter.h"
#include "exec/statement_records.h"

namespace tarnwick {

// A bound of DIM or REDIM (and of an array of records), floored. A NaN bound names no size at all, so the
// statement refuses it (with its bounds message) rather than quietly flooring it to 0.
struct BoundReader {
    Interpreter& interp;
    bool sawNaN = false;

    int64_t operator()(const ExprCode* code, int64_t absent);
};

bool executeDim(Interpreter& interp, DimArraysRecord& stmt);
bool executeRedim(Interpreter& interp, const RedimRecord& stmt);
bool executeErase(Interpreter& interp, const EraseRecord& stmt);
bool executeArrayOperation(Interpreter& interp, ArrayOpRecord& stmt);
bool executeSplit(Interpreter& interp, SplitRecord& stmt);

}  // namespace tarnwick
