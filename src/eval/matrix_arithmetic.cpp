// The matrix functions that compute with elements: element-wise arithmetic (MXADD, MXSUB, MXSCALE, MXHADAMARD,
// MXDIVEL, MXPOWEL), products (MXPROD, MXDOT, MXCROSS), reductions (MXTRACE, MXNORM, MXISUM, MXIPROD, MXMIN,
// MXMAX, MXMEAN) and MXEQUAL.
#include <cmath>
#include <string>

#include "eval/array_functions.h"
#include "eval/matrix_functions.h"
#include "eval/matrix_operands.h"
#include "numeric/matrix.h"

namespace tarnwick {

namespace {

// Two matrices of equal shape combined element by element into the destination. `combine` gets the index of
// the element; it returns false to stop there (the elements before it stay computed, the rest stay 0) and the
// destination is still built. The result is 1 only when every element was computed.
template <typename Combine>
Value combineElements(CallContext& call, std::string_view invalid, std::string_view mismatch, Combine combine) {
    // Fewer than three arguments return the default Value with no message, while every operand
    // problem below goes through matrixFailure.
    if (call.argCount < 3) return Value{};
    const std::string first = containerName(call, 0);
    const std::string second = containerName(call, 1);
    const std::string destination = containerName(call, 2);
    MatrixOperand a;
    MatrixOperand b;
    // Both sources must pass findMatrix, and the destination must not name a text array; any of
    // these failures reports the one `invalid` message.
    if (!findMatrix(call, first, a) || !findMatrix(call, second, b) || namesTextArray(destination)) {
        return matrixFailure(call, invalid);
    }
    // Shapes must match exactly: a 2x3 and a 3x2 matrix both hold six elements but are still
    // refused with `mismatch`.
    if (a.rows != b.rows || a.columns != b.columns) return matrixFailure(call, mismatch);
    std::vector<double> result;
    // The loop writes into this separate buffer, and storeMatrix runs only after it, so a
    // destination that names an operand is replaced only once every element has been read.
    if (!makeBuffer(call, destination, a.rows, a.columns, result)) return Value{};
    const double* x = a.data();
    const double* y = b.data();
    bool complete = true;
    // `complete` is tested before each step, so the element whose combine returned false is the
    // last one visited; stopping at index 2 of a 2x3 leaves indices 0 and 1 computed and indices 2
    // to 5 untouched.
    for (std::size_t i = 0; i < result.size() && complete; ++i) complete = combine(x[i], y[i], result[i]);
    // The destination is stored even when the loop stopped early, so partial results stay visible;
    // a failed store returns the default Value whatever `complete` says.
    if (!storeMatrix(call, destination, a.rows, a.columns, result)) return Value{};
    return complete ? succeeded() : Value{};
}

// One operand (a matrix, or also a vector when `vectorsToo`) mapped element by element into the destination,
// which gets the operand's shape.
template <typename Map>
Value mapElements(CallContext& call, std::string_view invalid, bool vectorsToo, Map map) {
    if (call.argCount < 3) return Value{};
    const std::string source = containerName(call, 0);
    const std::string destination = containerName(call, 2);
    MatrixOperand m;
    if (!findOperand(call, source, m) || (m.isVector() && !vectorsToo) || namesTextArray(destination)) {
        return matrixFailure(call, invalid);
    }
    std::vector<double> result;
    if (!makeBuffer(call, destination, m.rows, m.columns, result)) return Value{};
    const double* x = m.data();
    for (std::size_t i = 0; i < result.size(); ++i) result[i] = map(x[i]);
    const bool stored = m.isVector() ? storeVector(call, destination, result)
                                     : storeMatrix(call, destination, m.rows, m.columns, result);
    return stored ? succeeded() : Value{};
}

}  // namespace

// a + 1 * b and a + (-1) * b rounded once as fused multiply-adds are exactly a + b and a - b.
Value mxAdd(CallContext& call) {
    // The shape check runs before any element is added, so a mismatch leaves the destination
    // untouched.
    return combineElements(call, "Invalid 2D numeric matrix in MXADD/MXSUB", "Dimension mismatch in MXADD/MXSUB",
                           [](double x, double y, double& out) { out = x + y; return true; });
}

// Its messages are the same as those of MXADD, so a failure message names both functions.
Value mxSub(CallContext& call) {
    return combineElements(call, "Invalid 2D numeric matrix in MXADD/MXSUB", "Dimension mismatch in MXADD/MXSUB",
                           [](double x, double y, double& out) { out = x - y; return true; });
}

Value mxHadamard(CallContext& call) {
    return combineElements(call, "Invalid 2D numeric matrix in MXHADAMARD", "Dimension mismatch in MXHADAMARD",
                           [](double x, double y, double& out) { out = x * y; return true; });
}

// The first zero divisor ends the work: the quotients before it are kept in the destination.
Value mxDivEl(CallContext& call) {
    // The flag is captured by reference, set only inside the lambda and read after combineElements
    // has returned.
    bool dividedByZero = false;
    Value result = combineElements(call, "Invalid 2D numeric matrix in MXDIVEL", "Dimension mismatch in MXDIVEL",
                                   [&dividedByZero](double x, double y, double& out) {
                                       if (y == 0.0) {
                                           dividedByZero = true;
                                           return false;
                                       }
                                       out = x / y;
                                       return true;
                                   });
    // By now the destination already holds the partial quotients: for a = [6 8 9] and b = [2 0 3]
    // it holds 3, 0, 0, and this message replaces the default Value that combineElements returned.
    // Invalid or mismatched operands never reach the lambda, so their results pass through
    // unchanged.
    if (dividedByZero) return matrixFailure(call, "Division by zero in MXDIVEL");
    return result;
}

Value mxScale(CallContext& call) {
    // Argument 1 is the factor, read as a number that defaults to 0.0; the destination is argument
    // 2, where mapElements looks for it.
    const double factor = numberArgument(call, 1, 0.0);
    return mapElements(call, "Invalid numeric vector/matrix", true, [factor](double x) { return x * factor; });
}

Value mxPowEl(CallContext& call) {
    const double power = numberArgument(call, 1, 0.0);
    // std::pow follows the C library rules, so a negative element raised to a non-integer power
    // becomes NaN rather than a failure.
    return mapElements(call, "Invalid 2D numeric matrix in MXPOWEL", false,
                       [power](double x) { return std::pow(x, power); });
}

Value mxProd(CallContext& call) {
    if (call.argCount < 3) return Value{};
    const std::string first = containerName(call, 0);
    const std::string second = containerName(call, 1);
    const std::string destination = containerName(call, 2);
    MatrixOperand a;
    MatrixOperand b;
    if (!findMatrix(call, first, a) || !findMatrix(call, second, b) || namesTextArray(destination)) {
        return matrixFailure(call, "Invalid 2D numeric matrix in MXPROD");
    }
    // The inner sizes must agree: 2x3 times 3x4 fills a 2x4 buffer, while 2x3 times 2x3 is
    // refused.
    if (a.columns != b.rows) return matrixFailure(call, "Dimension mismatch in MXPROD (cols of A must equal rows of B)");
    std::vector<double> product;
    if (!makeBuffer(call, destination, a.rows, b.columns, product)) return Value{};
    // The product is built in its own buffer, so a destination naming A or B is overwritten only
    // by storeMatrix.
    matrixProduct(a.data(), a.rows, a.columns, b.data(), b.columns, product.data());
    return storeMatrix(call, destination, a.rows, b.columns, product) ? succeeded() : Value{};
}

namespace {

// MXDOT and MXCROSS: two numeric vectors.
bool findVectors(CallContext& call, const std::string& first, const std::string& second, MatrixOperand& u,
                 MatrixOperand& v) {
    // The second name is looked up only after the first has been found as a vector; both must be
    // vectors.
    return findOperand(call, first, u) && u.isVector() && findOperand(call, second, v) && v.isVector();
}

}  // namespace

Value mxDot(CallContext& call) {
    // MXDOT needs only two arguments and returns the dot product itself, not a success flag.
    if (call.argCount < 2) return Value{};
    MatrixOperand u;
    MatrixOperand v;
    if (!findVectors(call, containerName(call, 0), containerName(call, 1), u, v)) {
        return matrixFailure(call, "Invalid numeric vectors in MXDOT");
    }
    if (u.rows != v.rows) return matrixFailure(call, "Dimension mismatch in MXDOT");
    return Value::fromNumber(dotProduct(u.data(), v.data(), u.rows));
}

Value mxCross(CallContext& call) {
    if (call.argCount < 3) return Value{};
    const std::string first = containerName(call, 0);
    const std::string second = containerName(call, 1);
    const std::string destination = containerName(call, 2);
    MatrixOperand u;
    MatrixOperand v;
    if (!findVectors(call, first, second, u, v) || namesTextArray(destination)) {
        return matrixFailure(call, "Invalid numeric vectors in MXCROSS");
    }
    // Only length-3 vectors are accepted, and the length check comes after the vector check.
    if (u.rows != 3 || v.rows != 3) return matrixFailure(call, "MXCROSS requires 3D vectors");
    const double* x = u.data();
    const double* y = v.data();
    // (1,0,0) x (0,1,0) gives (0*0-0*1, 0*0-1*0, 1*1-0*0) = (0,0,1); the new vector is built
    // before storeVector, so the destination may name u or v.
    std::vector<double> cross = {x[1] * y[2] - x[2] * y[1], x[2] * y[0] - x[0] * y[2], x[0] * y[1] - x[1] * y[0]};
    return storeVector(call, destination, cross) ? succeeded() : Value{};
}

Value mxTrace(CallContext& call) {
    if (call.argCount < 1) return Value{};
    MatrixOperand m;
    // findMatrix refuses vectors, so MXTRACE of a vector reports "Invalid numeric matrix".
    if (!findMatrix(call, containerName(call, 0), m)) return matrixFailure(call, "Invalid numeric matrix");
    double sum = 0.0;
    // The loop stops at the shorter side, so non-square matrices are accepted: rows [1 2 3; 4 5 6]
    // give 1 + 5 = 6, with i*columns+i picking (i,i) in row-major storage.
    for (std::size_t i = 0; i < m.rows && i < m.columns; ++i) sum += m.data()[i * m.columns + i];
    return Value::fromNumber(sum);
}

namespace {

// The reductions over every element of a vector or matrix, in storage order.
template <typename Reduce>
Value reduceElements(CallContext& call, Reduce reduce) {
    if (call.argCount < 1) return Value{};
    MatrixOperand m;
    // findOperand accepts both vectors and matrices, so every reduction works on either.
    if (!findOperand(call, containerName(call, 0), m)) return matrixFailure(call, "Invalid numeric vector/matrix");
    return Value::fromNumber(reduce(m.data(), m.count()));
}

double sumElements(const double* x, std::size_t n) {
    double sum = 0.0;
    // An empty operand sums to 0.
    for (std::size_t i = 0; i < n; ++i) sum += x[i];
    return sum;
}

}  // namespace

Value mxNorm(CallContext& call) {
    // All elements are treated as one list, so a matrix gets a single norm, not one per row or
    // column.
    return reduceElements(call, [](const double* x, std::size_t n) { return std::sqrt(sumOfSquares(x, n)); });
}

Value mxISum(CallContext& call) { return reduceElements(call, sumElements); }

Value mxIProd(CallContext& call) {
    return reduceElements(call, [](const double* x, std::size_t n) {
        // An empty operand gives 1.0, the starting product.
        double product = 1.0;
        for (std::size_t i = 0; i < n; ++i) product *= x[i];
        return product;
    });
}

Value mxMin(CallContext& call) { return reduceElements(call, runningMinimum); }
Value mxMax(CallContext& call) { return reduceElements(call, runningMaximum); }

Value mxMean(CallContext& call) {
    return reduceElements(call, [](const double* x, std::size_t n) {
        // An empty operand gives 0 instead of dividing by zero; [1 2 6] gives 9 / 3 = 3.
        return n == 0 ? 0.0 : sumElements(x, n) / static_cast<double>(n);
    });
}

// False, without a message, for anything but two numeric arrays of the same shape.
Value mxEqual(CallContext& call) {
    if (call.argCount < 2) return Value::fromBoolean(false);
    // Argument 2 is the tolerance, 1e-9 when absent.
    const double tolerance = numberArgument(call, 2, 1e-9);
    MatrixOperand a;
    MatrixOperand b;
    // The dimension counts must match too, so a vector never equals a matrix even when their rows
    // and columns agree.
    if (!findOperand(call, containerName(call, 0), a) || !findOperand(call, containerName(call, 1), b) ||
        a.array->dims != b.array->dims || a.rows != b.rows || a.columns != b.columns) {
        return Value::fromBoolean(false);
    }
    for (std::size_t i = 0; i < a.count(); ++i) {
        // The negated test makes a NaN difference count as unequal; with the default tolerance,
        // 1.0 and 1.0 + 1e-10 are equal.
        if (!(std::fabs(a.data()[i] - b.data()[i]) <= tolerance)) return Value::fromBoolean(false);
    }
    return Value::fromBoolean(true);
}

}  // namespace tarnwick
