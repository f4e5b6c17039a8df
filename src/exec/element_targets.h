// Array elements as targets of assignment, compound assignment, INC / DEC and SWAP, and the exchange of whole
// arrays by SWAP. Each function that can stop the run returns the statement's result (true after a stop).
#pragma once

#include <cstdint>

#include "exec/interpreter.h"
#include "exec/statement_records.h"
#include "runtime/arrays.h"

namespace tarnwick {

// a(i) = v, t(i, j) = v: the array named as variable `nameId` (its handle cached in `handle`) must exist with as many dimensions as
// subscripts were given, the subscripts must lie within the bounds and the value must be of the element kind.
bool storeElement(Interpreter& interp, int nameId, int32_t& handle, const ExprCode* index1,
                  const ExprCode* index2, const Value& v);
// The same for a plain number (a boolean as 1 or 0), without a Value.
bool storeNumberInElement(Interpreter& interp, int nameId, int32_t& handle, const ExprCode* index1,
                          const ExprCode* index2, double x);
// The same with the handle already looked up and the subscripts already computed (`j` is not read for one
// subscript), when the array exists with `given` dimensions, holds numbers and the subscripts lie within its
// bounds; false with nothing done otherwise, and the general store then gives the message. Inline: the element
// store step of a loop takes it.
[[gnu::always_inline]] inline bool storeNumberAt(Interpreter& interp, int32_t handle, int64_t given, double i,
                                               double j, double x) {
    double* element = numberAt(interp.arrays, handle, {}, given, i, j);
    if (element == nullptr) return false;
    *element = x;
    return true;
}

// The current element of a compound assignment (a(i) += v) into `current`. A two-dimensional array given one
// subscript reads column lower2 (the store that follows then reports the dimensions). False after a stop.
bool readElementForCompound(Interpreter& interp, int nameId, int32_t& handle, const ExprCode* index1,
                            const ExprCode* index2, Value& current);

// INC a(i) [, d], a(i)++ and the DEC forms: adds d (already negated for a decrement) to a numeric element.
bool incrementElement(Interpreter& interp, IncrementRecord& record, double d);

// SWAP when a side names an array: two whole arrays exchange their contents; an element of a one-dimensional
// array exchanges with another element or a scalar. False when both sides are plain scalars, which the
// caller exchanges; otherwise `result` holds the statement's result. `isString` is the sides' common type.
bool swapWithArrays(Interpreter& interp, SwapRecord& record, bool isString, bool& result);

}  // namespace tarnwick
