// What the matrix functions share: reading their arguments, finding numeric operands, and building a result
// array from a buffer computed beforehand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "eval/builtins.h"
#include "runtime/arrays.h"

namespace tarnwick {

// A numeric operand seen as a matrix: its elements in storage order, row by row, whatever its lower bounds.
// A vector counts as one column.
struct MatrixOperand {
    const ArrayObject* array = nullptr;
    std::size_t rows = 0;
    std::size_t columns = 0;
    bool isVector() const { return array->dims == 1; }
    std::size_t count() const { return rows * columns; }
    const double* data() const { return array->numbers.data(); }
};

// Argument `index` as a number; arguments past the third are evaluated here. `fallback` when absent.
double numberArgument(const CallContext& call, int index, double fallback);
// The same floored to an integer (saturated).
int64_t integerArgument(const CallContext& call, int index, int64_t fallback);

// The numeric array of that name; false when it is missing or a string array.
bool findOperand(CallContext& call, std::string_view name, MatrixOperand& operand);
// The same, also false for a one-dimensional array.
bool findMatrix(CallContext& call, std::string_view name, MatrixOperand& operand);

// A destination name ending in "$" would make a string array, which cannot hold a numeric result.
bool namesTextArray(std::string_view name);

// Prints the message as one line; the failure result 0.
Value matrixFailure(CallContext& call, std::string_view message);

// A zero-filled buffer for rows x columns elements of the result `name`. False, after printing `failure` (the
// out-of-memory message of arrays followed by the name when empty), when the count passes the array storage
// cap or the memory is refused.
bool makeBuffer(CallContext& call, std::string_view name, std::size_t rows, std::size_t columns,
                std::vector<double>& buffer, std::string_view failure = {});

// A copy of the operand's elements in a buffer made by makeBuffer for the result `name`.
bool copyElements(CallContext& call, std::string_view name, const MatrixOperand& operand,
                  std::vector<double>& buffer);

// Creates the destination (0-based, rebuilt from scratch when it exists) as a rows x columns matrix, or as a
// vector of `rows` elements, and moves the computed elements into it. Because every operand has been read
// into the buffer already, the destination may name an operand. False after printing `failure` (the
// out-of-memory message of arrays followed by the name when empty) when the array cannot be created.
bool storeMatrix(CallContext& call, std::string_view name, std::size_t rows, std::size_t columns,
                 std::vector<double>& values, std::string_view failure = {});
bool storeVector(CallContext& call, std::string_view name, std::vector<double>& values,
                 std::string_view failure = {});

// The status results of the building functions.
inline Value succeeded() { return Value::fromNumber(1.0); }

}  // namespace tarnwick
