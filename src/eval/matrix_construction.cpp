// The matrix functions that build arrays from sizes (MXDIM, MXZEROS, MXONES, MXID, MXRND, MXLINSPACE), ask for
// shapes (MXROWS, MXCOLUMNS/MXCOLS, MXORDER) and copy or rearrange elements (MXCOPY, MXTRANS, MXRESHAPE,
// MXDIAG, MXROW, MXCOL, MXOUTER).
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "eval/array_functions.h"
#include "eval/matrix_functions.h"
#include "eval/matrix_operands.h"
#include "eval/random.h"
#include "exec/interpreter.h"
#include "runtime/reporter.h"

namespace tarnwick {

namespace {

// Creates the destination with fresh elements (zeros, or empty texts for a name ending in "$"): a rows x
// columns matrix, or a vector when columns is 0. Nullptr after the out-of-memory message of arrays.
ArrayObject* createFresh(CallContext& call, const std::string& name, int64_t rows, int64_t columns) {
    // Bounds start at 0 and end at count minus 1, giving the 0-based arrays of the header: rows 3
    // with columns 0 gives 0..2, rows 2 with columns 4 gives 0..1 and 0..3.
    const ArrayShape shape = columns == 0 ? ArrayShape{1, 0, rows - 1, 0, 0} : ArrayShape{2, 0, rows - 1, 0, columns - 1};
    const ArrayStatus status = dimArray(call.interp.arrays, name, shape);
    if (status != ArrayStatus::Ok) {
        // The message is dimArray's status text followed directly by the array name.
        printLine(call.interp.report, std::string(arrayStatusMessage(status)) + name);
        return nullptr;
    }
    // The array is looked up again so the caller gets a pointer to the elements dimArray created.
    return findArray(call.interp.arrays, name);
}

// The refusal of a "$" destination by the construction functions, which have no operand message of their own.
std::string destinationMismatch(std::string_view function) {
    return "Type mismatch in " + std::string(function) + " destination";
}

// MXONES, MXID and MXRND: a matrix of rows x columns filled by `fill`, after the size and destination checks.
template <typename Fill>
Value buildFilled(CallContext& call, std::string_view function, int64_t rows, int64_t columns, Fill fill) {
    const std::string name = containerName(call, 0);
    // The size is checked before the destination, so MXONES with size 0 on a "$" name reports the
    // size.
    if (rows < 1 || columns < 1) return matrixFailure(call, "Invalid matrix size in " + std::string(function));
    if (namesTextArray(name)) return matrixFailure(call, destinationMismatch(function));
    ArrayObject* array = createFresh(call, name, rows, columns);
    if (array == nullptr) return Value{};
    // fill gets the column count; MXID uses it as the order n, and the other fills ignore it.
    fill(*array, static_cast<std::size_t>(columns));
    return succeeded();
}

}  // namespace

Value mxDim(CallContext& call) {
    if (call.argCount < 3) return Value{};
    const int64_t rows = integerArgument(call, 1, 0);
    const int64_t columns = integerArgument(call, 2, 0);
    // Unlike MXZEROS, a bad size fails without a message. Neither function checks for a "$" name,
    // so such a name gets empty texts.
    if (rows < 1 || columns < 1) return Value{};
    return createFresh(call, containerName(call, 0), rows, columns) != nullptr ? succeeded() : Value{};
}

Value mxZeros(CallContext& call) {
    if (call.argCount < 3) return Value{};
    const int64_t rows = integerArgument(call, 1, 0);
    const int64_t columns = integerArgument(call, 2, 0);
    if (rows < 1 || columns < 1) return matrixFailure(call, "Invalid matrix size in MXZEROS");
    return createFresh(call, containerName(call, 0), rows, columns) != nullptr ? succeeded() : Value{};
}

// A missing count is -1, so MXONES(x, 2) reports the size.
Value mxOnes(CallContext& call) {
    if (call.argCount < 1) return Value{};
    return buildFilled(call, "MXONES", integerArgument(call, 1, -1), integerArgument(call, 2, -1),
                       [](ArrayObject& array, std::size_t) { std::fill(array.numbers.begin(), array.numbers.end(), 1.0); });
}

Value mxId(CallContext& call) {
    if (call.argCount < 1) return Value{};
    const int64_t order = integerArgument(call, 1, -1);
    return buildFilled(call, "MXID", order, order, [](ArrayObject& array, std::size_t n) {
        // This relies on the zeros from createFresh and sets only the diagonal: order 3 sets
        // indices 0, 4 and 8.
        for (std::size_t i = 0; i < n; ++i) array.numbers[i * n + i] = 1.0;
    });
}

Value mxRnd(CallContext& call) {
    if (call.argCount < 1) return Value{};
    // interp is captured by reference; the lambda runs inside buildFilled before this call
    // returns.
    Interpreter& interp = call.interp;
    return buildFilled(call, "MXRND", integerArgument(call, 1, -1), integerArgument(call, 2, -1),
                       [&interp](ArrayObject& array, std::size_t) {
                           // nextRandom is drawn once per element, in storage order.
                           for (double& element : array.numbers) element = nextRandom(interp);
                       });
}

// Point i is a + i * step as one fused multiply-add; the last point is b exactly.
Value mxLinspace(CallContext& call) {
    if (call.argCount < 4) return Value{};
    const double first = numberArgument(call, 1, 0.0);
    const double last = numberArgument(call, 2, 0.0);
    const int64_t count = integerArgument(call, 3, 0);
    const std::string name = containerName(call, 0);
    // The count is checked before the destination, as in buildFilled.
    if (count < 1) return matrixFailure(call, "Invalid point count in MXLINSPACE");
    if (namesTextArray(name)) return matrixFailure(call, destinationMismatch("MXLINSPACE"));
    // Passing 0 columns makes a vector of `count` points.
    ArrayObject* array = createFresh(call, name, count, 0);
    if (array == nullptr) return Value{};
    std::vector<double>& points = array->numbers;
    // With count 1 only `first` is stored, and `last` is ignored.
    points[0] = first;
    if (count > 1) {
        // For first 0, last 1 and count 5, the step is 0.25 and the points are 0, 0.25, 0.5, 0.75,
        // 1.
        const double step = (last - first) / static_cast<double>(count - 1);
        for (std::size_t i = 1; i < points.size(); ++i) points[i] = std::fma(static_cast<double>(i), step, first);
        // This overwrites the last computed point, so rounding in `step` cannot move it off
        // `last`.
        points.back() = last;
    }
    return succeeded();
}

// Shape queries give 0 for a missing or string array, without a message.
Value mxRows(CallContext& call) {
    MatrixOperand m;
    if (call.argCount < 1 || !findOperand(call, containerName(call, 0), m)) return Value{};
    return Value::fromNumber(static_cast<double>(m.rows));
}

Value mxColumns(CallContext& call) {
    MatrixOperand m;
    if (call.argCount < 1 || !findOperand(call, containerName(call, 0), m)) return Value{};
    return Value::fromNumber(static_cast<double>(m.columns));
}

Value mxOrder(CallContext& call) {
    MatrixOperand m;
    if (call.argCount < 1 || !findOperand(call, containerName(call, 0), m)) return Value{};
    // A non-square matrix gives 0; a 3x3 matrix gives 3.
    return Value::fromNumber(m.rows == m.columns ? static_cast<double>(m.rows) : 0.0);
}

Value mxCopy(CallContext& call) {
    if (call.argCount < 2) return Value{};
    const std::string source = containerName(call, 0);
    const std::string destination = containerName(call, 1);
    MatrixOperand m;
    if (!findOperand(call, source, m) || namesTextArray(destination)) {
        return matrixFailure(call, "Invalid numeric vector/matrix in MXCOPY");
    }
    // An empty source returns the default Value with no message.
    if (m.count() == 0) return Value{};
    std::vector<double> copy;
    // copyElements fills a separate buffer, so the destination may name the source.
    if (!copyElements(call, destination, m, copy)) return Value{};
    const bool stored = m.isVector() ? storeVector(call, destination, copy)
                                     : storeMatrix(call, destination, m.rows, m.columns, copy);
    return stored ? succeeded() : Value{};
}

Value mxTrans(CallContext& call) {
    if (call.argCount < 2) return Value{};
    const std::string source = containerName(call, 0);
    const std::string destination = containerName(call, 1);
    MatrixOperand m;
    if (!findMatrix(call, source, m) || namesTextArray(destination)) {
        return matrixFailure(call, "Invalid 2D numeric matrix in MXTRANS");
    }
    std::vector<double> result;
    // The buffer has the swapped shape, columns x rows.
    if (!makeBuffer(call, destination, m.columns, m.rows, result)) return Value{};
    const double* a = m.data();
    for (std::size_t i = 0; i < m.rows; ++i) {
        // Element (i,j) moves to (j,i), which in the transposed row-major layout is index
        // j*rows+i: in a 2x3 matrix, element (0,2) at index 2 moves to index 4.
        for (std::size_t j = 0; j < m.columns; ++j) result[j * m.rows + i] = a[i * m.columns + j];
    }
    return storeMatrix(call, destination, m.columns, m.rows, result) ? succeeded() : Value{};
}

Value mxReshape(CallContext& call) {
    if (call.argCount < 4) return Value{};
    const std::string source = containerName(call, 0);
    const int64_t rows = integerArgument(call, 1, 0);
    const int64_t columns = integerArgument(call, 2, 0);
    const std::string destination = containerName(call, 3);
    MatrixOperand m;
    if (!findOperand(call, source, m) || namesTextArray(destination)) {
        return matrixFailure(call, "Invalid numeric vector/matrix in MXRESHAPE");
    }
    // The target size is checked only after the operands have passed.
    if (rows < 1 || columns < 1) return matrixFailure(call, "Invalid target dimensions in MXRESHAPE");
    // A product past the 64-bit range cannot equal any element count; it is shown saturated.
    constexpr int64_t kMaxInt64 = std::numeric_limits<int64_t>::max();
    // With both values at least 1, rows > max/columns means rows*columns would overflow; reshaping
    // six elements into 4x2 reports "(6 vs 8)".
    const int64_t wanted = rows > kMaxInt64 / columns ? kMaxInt64 : rows * columns;
    const auto count = static_cast<int64_t>(m.count());
    if (count != wanted) {
        return matrixFailure(call, "Element count mismatch in MXRESHAPE (" + integerPrintForm(count) + " vs " +
                                       integerPrintForm(wanted) + ")");
    }
    std::vector<double> copy;
    if (!copyElements(call, destination, m, copy)) return Value{};
    const bool stored = storeMatrix(call, destination, static_cast<std::size_t>(rows),
                                    static_cast<std::size_t>(columns), copy);
    return stored ? succeeded() : Value{};
}

Value mxDiag(CallContext& call) {
    if (call.argCount < 2) return Value{};
    const std::string source = containerName(call, 0);
    const std::string destination = containerName(call, 1);
    constexpr std::string_view kDestinationMismatch = "Type mismatch in MXDIAG destination";
    MatrixOperand m;
    // A missing or string source fails here before the destination is examined.
    if (!findOperand(call, source, m)) return matrixFailure(call, "Type mismatch: MXDIAG requires numeric array/matrix");
    // An empty source is reported with the destination message.
    if (m.count() == 0 || namesTextArray(destination)) return matrixFailure(call, kDestinationMismatch);
    const double* a = m.data();
    std::vector<double> result;
    // A vector becomes a square matrix with the vector on its diagonal: [1 2 3] gives a 3x3 matrix
    // with 1, 2, 3 on the diagonal and zeros elsewhere.
    if (m.isVector()) {
        const std::size_t n = m.rows;
        if (!makeBuffer(call, destination, n, n, result, kDestinationMismatch)) return Value{};
        for (std::size_t i = 0; i < n; ++i) result[i * n + i] = a[i];
        return storeMatrix(call, destination, n, n, result, kDestinationMismatch) ? succeeded() : Value{};
    }
    // A matrix gives the vector of its diagonal, whose length is the shorter side: a 2x3 matrix
    // gives two elements.
    const std::size_t n = std::min(m.rows, m.columns);
    if (!makeBuffer(call, destination, n, 1, result, kDestinationMismatch)) return Value{};
    for (std::size_t i = 0; i < n; ++i) result[i] = a[i * m.columns + i];
    return storeVector(call, destination, result, kDestinationMismatch) ? succeeded() : Value{};
}

namespace {

// MXROW and MXCOL: one row or column, chosen by a subscript within the matrix's own bounds, as a vector.
Value extractLine(CallContext& call, bool row) {
    if (call.argCount < 3) return Value{};
    const std::string source = containerName(call, 0);
    const int64_t subscript = integerArgument(call, 1, 0);
    const std::string destination = containerName(call, 2);
    MatrixOperand m;
    if (!findMatrix(call, source, m) || namesTextArray(destination)) return matrixFailure(call, "Invalid numeric matrix");
    const ArrayObject& array = *m.array;
    // The bounds come from the array itself, so subscripts follow its own lower bound: with lower
    // bound 1, subscript 1 is offset 0.
    const int64_t lower = row ? array.lower1 : array.lower2;
    const int64_t upper = row ? array.upper1 : array.upper2;
    if (subscript < lower || subscript > upper) {
        return matrixFailure(call, row ? "Row index out of range in MXROW" : "Column index out of range in MXCOL");
    }
    // The range check has already ensured subscript >= lower, so this unsigned difference is the
    // distance from the lower bound even when the signed subtraction could overflow.
    const auto offset = static_cast<std::size_t>(static_cast<uint64_t>(subscript) - static_cast<uint64_t>(lower));
    const double* a = m.data();
    std::vector<double> line;
    // A row has `columns` elements and a column has `rows`.
    if (!makeBuffer(call, destination, row ? m.columns : m.rows, 1, line)) return Value{};
    for (std::size_t k = 0; k < line.size(); ++k) {
        line[k] = row ? a[offset * m.columns + k] : a[k * m.columns + offset];
    }
    return storeVector(call, destination, line) ? succeeded() : Value{};
}

}  // namespace

Value mxRow(CallContext& call) { return extractLine(call, true); }
Value mxCol(CallContext& call) { return extractLine(call, false); }

Value mxOuter(CallContext& call) {
    if (call.argCount < 3) return Value{};
    const std::string first = containerName(call, 0);
    const std::string second = containerName(call, 1);
    const std::string destination = containerName(call, 2);
    MatrixOperand u;
    MatrixOperand v;
    if (!findOperand(call, first, u) || !u.isVector() || !findOperand(call, second, v) || !v.isVector() ||
        namesTextArray(destination)) {
        return matrixFailure(call, "Invalid 1D numeric vectors in MXOUTER");
    }
    // An empty vector returns the default Value with no message.
    if (u.rows == 0 || v.rows == 0) return Value{};
    std::vector<double> result;
    if (!makeBuffer(call, destination, u.rows, v.rows, result)) return Value{};
    for (std::size_t i = 0; i < u.rows; ++i) {
        // u = [1 2] and v = [3 4 5] give the 2x3 rows [3 4 5; 6 8 10], stored row-major at
        // i*v.rows+j.
        for (std::size_t j = 0; j < v.rows; ++j) result[i * v.rows + j] = u.data()[i] * v.data()[j];
    }
    return storeMatrix(call, destination, u.rows, v.rows, result) ? succeeded() : Value{};
}

}  // namespace tarnwick
