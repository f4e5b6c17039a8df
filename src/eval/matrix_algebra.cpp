// The linear-algebra matrix functions: MXDET, MXINV, MXSOLVE, MXLU, MXQR, MXRANK, MXPOW, MXSYM, MXJACOBI,
// MXVANDER and MXCHOLESKY. Each works on private buffers and creates its destinations only once the
// computation has succeeded, so a destination may name the operand.
#include <algorithm>
#include <string>

#include "eval/array_functions.h"
#include "eval/matrix_functions.h"
#include "eval/matrix_operands.h"
#include "numeric/matrix.h"

namespace tarnwick {

namespace {

// The checks most of these functions open with: a numeric matrix (and destinations that can hold numbers),
// then a square one. False after the message.
bool squareOperand(CallContext& call, const std::string& name, std::string_view function, bool destinationsValid,
                   MatrixOperand& m) {
    // A missing operand and a destination that cannot hold numbers get the same message, and both
    // are checked before squareness, so a 2x3 operand with a text destination is reported as
    // invalid, not as non-square.
    if (!findMatrix(call, name, m) || !destinationsValid) {
        matrixFailure(call, "Invalid 2D numeric matrix in " + std::string(function));
        return false;
    }
    if (m.rows != m.columns) {
        matrixFailure(call, "Matrix must be square for " + std::string(function));
        return false;
    }
    return true;
}

// MXJACOBI and MXCHOLESKY demand symmetry within the fixed tolerance.
bool symmetricOperand(CallContext& call, const MatrixOperand& m, std::string_view function) {
    // The same tolerance MXSYM uses when it gets no tolerance argument.
    if (isSymmetric(m.data(), m.rows, kSymmetryTolerance)) return true;
    matrixFailure(call, "Matrix must be symmetric for " + std::string(function));
    return false;
}

}  // namespace

// No argument gives the number 0 with no message. The determinant is taken from the copy in
// `work`, not from the operand's own elements.
Value mxDet(CallContext& call) {
    if (call.argCount < 1) return Value{};
    const std::string name = containerName(call, 0);
    MatrixOperand m;
    std::vector<double> work;
    if (!squareOperand(call, name, "MXDET", true, m) || !copyElements(call, name, m, work)) return Value{};
    return Value::fromNumber(determinant(work.data(), m.rows));
}

// Gauss-Jordan on an n x 2n buffer holding [A | I]. The destination is stored only after inversion
// succeeds, so a singular matrix leaves it as it was, even when it names the source.
Value mxInv(CallContext& call) {
    if (call.argCount < 2) return Value{};
    const std::string source = containerName(call, 0);
    const std::string destination = containerName(call, 1);
    MatrixOperand m;
    if (!squareOperand(call, source, "MXINV", !namesTextArray(destination), m)) return Value{};
    const std::size_t n = m.rows;
    std::vector<double> augmented;
    if (!makeBuffer(call, destination, n, 2 * n, augmented)) return Value{};
    for (std::size_t i = 0; i < n; ++i) {
        // Row i of the buffer starts at i * 2n; for n = 2, row 1 is a10 a11 0 1 at indices 4 to 7.
        std::copy(m.data() + i * n, m.data() + (i + 1) * n, augmented.begin() + static_cast<std::ptrdiff_t>(i * 2 * n));
        augmented[i * 2 * n + n + i] = 1.0;
    }
    // Nothing has been stored yet, so the destination keeps its old contents.
    if (invertAugmented(augmented.data(), n) != MatrixStatus::Ok) return matrixFailure(call, "Singular matrix in MXINV");
    std::vector<double> inverse;
    if (!makeBuffer(call, destination, n, n, inverse)) return Value{};
    // After elimination the right half of each row holds that row of the inverse; for n = 2 it is
    // indices 2-3 and 6-7.
    for (std::size_t i = 0; i < n; ++i) {
        const auto rightHalf = augmented.begin() + static_cast<std::ptrdiff_t>(i * 2 * n + n);
        std::copy(rightHalf, rightHalf + static_cast<std::ptrdiff_t>(n), inverse.begin() + static_cast<std::ptrdiff_t>(i * n));
    }
    return storeMatrix(call, destination, n, n, inverse) ? succeeded() : Value{};
}

// A x = b is solved on an n x (n + 1) buffer with b as its last column. The right side must be a
// vector whose length equals the rows of A.
Value mxSolve(CallContext& call) {
    if (call.argCount < 3) return Value{};
    const std::string coefficients = containerName(call, 0);
    const std::string rightSide = containerName(call, 1);
    const std::string destination = containerName(call, 2);
    MatrixOperand a;
    MatrixOperand b;
    if (!findMatrix(call, coefficients, a) || !findOperand(call, rightSide, b)) {
        return matrixFailure(call, "Invalid vector/matrix in MXSOLVE");
    }
    if (a.rows != a.columns) return matrixFailure(call, "MXSOLVE requires a square coefficient matrix A");
    const std::size_t n = a.rows;
    if (!b.isVector() || b.rows != n) {
        return matrixFailure(call, "Dimension mismatch in MXSOLVE (size of b must match rows of A)");
    }
    std::vector<double> augmented;
    if (!makeBuffer(call, destination, n, n + 1, augmented)) return Value{};
    for (std::size_t i = 0; i < n; ++i) {
        std::copy(a.data() + i * n, a.data() + (i + 1) * n, augmented.begin() + static_cast<std::ptrdiff_t>(i * (n + 1)));
        // The row stride is n + 1: for n = 3, b[i] goes to index i * 4 + 3.
        augmented[i * (n + 1) + n] = b.data()[i];
    }
    if (eliminateAugmented(augmented.data(), n) != MatrixStatus::Ok) {
        return matrixFailure(call, "Singular or inconsistent system in MXSOLVE");
    }
    // A destination that cannot hold numbers is refused where the solution vector is created.
    constexpr std::string_view kDestinationMismatch = "Type mismatch in MXSOLVE destination";
    // This check follows elimination, so a singular system is reported before a text destination.
    if (namesTextArray(destination)) return matrixFailure(call, kDestinationMismatch);
    std::vector<double> x;
    if (!makeBuffer(call, destination, n, 1, x, kDestinationMismatch)) return Value{};
    backSubstitute(augmented.data(), n, x.data());
    return storeVector(call, destination, x, kDestinationMismatch) ? succeeded() : Value{};
}

// The decomposition reads the source directly and writes L and U into separate buffers, so either
// destination may name the source.
Value mxLu(CallContext& call) {
    if (call.argCount < 3) return Value{};
    const std::string source = containerName(call, 0);
    const std::string lower = containerName(call, 1);
    const std::string upper = containerName(call, 2);
    MatrixOperand m;
    if (!squareOperand(call, source, "MXLU", !namesTextArray(lower) && !namesTextArray(upper), m)) return Value{};
    const std::size_t n = m.rows;
    std::vector<double> l;
    std::vector<double> u;
    if (!makeBuffer(call, lower, n, n, l) || !makeBuffer(call, upper, n, n, u)) return Value{};
    if (luDecompose(m.data(), n, l.data(), u.data()) != MatrixStatus::Ok) {
        return matrixFailure(call, "Zero pivot encountered in MXLU");
    }
    // L is stored before U; if storing U fails, L has already been written.
    if (!storeMatrix(call, lower, n, n, l) || !storeMatrix(call, upper, n, n, u)) return Value{};
    return succeeded();
}

// Any matrix with at least as many rows as columns: Q starts as a rows x columns copy of the
// operand and qrDecompose reworks it in place, while R is columns x columns; a 4x2 operand gives a
// 4x2 Q and a 2x2 R.
Value mxQr(CallContext& call) {
    if (call.argCount < 3) return Value{};
    const std::string source = containerName(call, 0);
    const std::string qName = containerName(call, 1);
    const std::string rName = containerName(call, 2);
    MatrixOperand m;
    if (!findMatrix(call, source, m) || namesTextArray(qName) || namesTextArray(rName)) {
        return matrixFailure(call, "Invalid 2D numeric matrix in MXQR");
    }
    if (m.rows < m.columns) return matrixFailure(call, "MXQR requires rows >= columns");
    std::vector<double> q;
    std::vector<double> r;
    if (!copyElements(call, qName, m, q) || !makeBuffer(call, rName, m.columns, m.columns, r)) return Value{};
    if (qrDecompose(q.data(), m.rows, m.columns, r.data()) != MatrixStatus::Ok) {
        return matrixFailure(call, "Linearly dependent columns in MXQR");
    }
    if (!storeMatrix(call, qName, m.rows, m.columns, q) || !storeMatrix(call, rName, m.columns, m.columns, r)) {
        return Value{};
    }
    return succeeded();
}

// Unlike most of these functions, the operand need not be square; the rank is computed from a copy
// of its elements.
Value mxRank(CallContext& call) {
    if (call.argCount < 1) return Value{};
    const std::string name = containerName(call, 0);
    MatrixOperand m;
    if (!findMatrix(call, name, m)) return matrixFailure(call, "Invalid 2D numeric matrix");
    std::vector<double> work;
    if (!copyElements(call, name, m, work)) return Value{};
    return Value::fromNumber(static_cast<double>(matrixRank(work.data(), m.rows, m.columns)));
}

// a^0 is the identity; a^k for k >= 1 starts from a copy of a and multiplies by a on the right k - 1 times,
// each step by the same product as MXPROD.
Value mxPow(CallContext& call) {
    // A missing exponent reads as 0 and so gives the identity.
    if (call.argCount < 3) return Value{};
    const std::string source = containerName(call, 0);
    const int64_t exponent = integerArgument(call, 1, 0);
    const std::string destination = containerName(call, 2);
    MatrixOperand m;
    if (!findMatrix(call, source, m) || namesTextArray(destination)) {
        return matrixFailure(call, "Invalid 2D numeric matrix");
    }
    if (m.rows != m.columns || exponent < 0) {
        return matrixFailure(call, "MXPOW requires square matrix and exponent >= 0");
    }
    const std::size_t n = m.rows;
    std::vector<double> power;
    if (!makeBuffer(call, destination, n, n, power)) return Value{};
    // Only the diagonal is written, so the identity comes out only if makeBuffer's buffer starts
    // at zero.
    if (exponent == 0) {
        for (std::size_t i = 0; i < n; ++i) power[i * n + i] = 1.0;
    } else {
        std::copy(m.data(), m.data() + n * n, power.begin());
        std::vector<double> next;
        // For k = 3 the loop runs twice: a * a, then (a * a) * a. A new `next` is made each step,
        // and the swap leaves the latest product in `power`.
        for (int64_t step = 1; step < exponent; ++step) {
            if (!makeBuffer(call, destination, n, n, next)) return Value{};
            matrixProduct(power.data(), n, n, m.data(), n, next.data());
            power.swap(next);
        }
    }
    return storeMatrix(call, destination, n, n, power) ? succeeded() : Value{};
}

// Answers a boolean, never the number 0: false without an argument, false after a message for an
// invalid operand, and false without a message for a non-square one. Argument 1 is the tolerance
// and defaults to kSymmetryTolerance.
Value mxSym(CallContext& call) {
    if (call.argCount < 1) return Value::fromBoolean(false);
    const double tolerance = numberArgument(call, 1, kSymmetryTolerance);
    MatrixOperand m;
    if (!findMatrix(call, containerName(call, 0), m)) {
        matrixFailure(call, "Invalid 2D numeric matrix in MXSYM");
        return Value::fromBoolean(false);
    }
    return Value::fromBoolean(m.rows == m.columns && isSymmetric(m.data(), m.rows, tolerance));
}

// The source must be square and symmetric. The copy in `work` is what the algorithm operates on;
// the eigenvalues fill an n x 1 vector and the eigenvectors an n x n matrix, and both are stored
// only afterwards.
Value mxJacobi(CallContext& call) {
    if (call.argCount < 3) return Value{};
    const std::string source = containerName(call, 0);
    const std::string valuesName = containerName(call, 1);
    const std::string vectorsName = containerName(call, 2);
    MatrixOperand m;
    if (!squareOperand(call, source, "MXJACOBI", !namesTextArray(valuesName) && !namesTextArray(vectorsName), m) ||
        !symmetricOperand(call, m, "MXJACOBI")) {
        return Value{};
    }
    const std::size_t n = m.rows;
    std::vector<double> work;
    std::vector<double> values;
    std::vector<double> vectors;
    if (!copyElements(call, vectorsName, m, work) || !makeBuffer(call, valuesName, n, 1, values) ||
        !makeBuffer(call, vectorsName, n, n, vectors)) {
        return Value{};
    }
    jacobiEigen(work.data(), n, values.data(), vectors.data());
    // The values are stored before the vectors; a failure storing the vectors leaves the values
    // written.
    if (!storeVector(call, valuesName, values) || !storeMatrix(call, vectorsName, n, n, vectors)) return Value{};
    return succeeded();
}

// Row i holds the powers 1, v_i, v_i^2 up to v_i^degree, so degree + 1 columns: v = (2, 3) with
// degree 2 gives rows (1, 2, 4) and (1, 3, 9).
Value mxVander(CallContext& call) {
    if (call.argCount < 3) return Value{};
    const std::string source = containerName(call, 0);
    const int64_t degree = integerArgument(call, 1, 0);
    const std::string destination = containerName(call, 2);
    MatrixOperand v;
    if (!findOperand(call, source, v) || !v.isVector() || namesTextArray(destination)) {
        return matrixFailure(call, "Invalid 1D numeric vector in MXVANDER");
    }
    // An empty vector gives 0 with no message, before the degree is checked.
    if (v.rows == 0) return Value{};
    if (degree < 0) return matrixFailure(call, "Invalid polynomial degree in MXVANDER");
    const std::size_t columns = static_cast<std::size_t>(degree) + 1;
    std::vector<double> result;
    if (!makeBuffer(call, destination, v.rows, columns, result)) return Value{};
    for (std::size_t i = 0; i < v.rows; ++i) {
        double power = 1.0;
        for (std::size_t j = 0; j < columns; ++j) {
            result[i * columns + j] = power;
            // Each power is the previous one times v_i, not a call to pow; a zero entry gives 1
            // followed by zeros.
            power *= v.data()[i];
        }
    }
    return storeMatrix(call, destination, v.rows, columns, result) ? succeeded() : Value{};
}

// The source must be square and symmetric; the lower factor is built in a separate n x n buffer
// and stored only when the decomposition succeeds, so a matrix that is not positive definite
// leaves the destination unchanged.
Value mxCholesky(CallContext& call) {
    if (call.argCount < 2) return Value{};
    const std::string source = containerName(call, 0);
    const std::string destination = containerName(call, 1);
    MatrixOperand m;
    if (!squareOperand(call, source, "MXCHOLESKY", !namesTextArray(destination), m) ||
        !symmetricOperand(call, m, "MXCHOLESKY")) {
        return Value{};
    }
    const std::size_t n = m.rows;
    std::vector<double> l;
    if (!makeBuffer(call, destination, n, n, l)) return Value{};
    if (choleskyDecompose(m.data(), n, l.data()) != MatrixStatus::Ok) {
        return matrixFailure(call, "Matrix is not positive definite in MXCHOLESKY");
    }
    return storeMatrix(call, destination, n, n, l) ? succeeded() : Value{};
}

}  // namespace tarnwick
