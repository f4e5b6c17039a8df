// Dense matrix kernels on row-major double storage: products, elimination, decompositions and eigenvalues.
// Each works on buffers its caller owns, prints nothing and reports failure through a status.
#pragma once

#include <cstddef>
#include <vector>

namespace tarnwick {

// Why a kernel gave up. The thresholds are absolute, not scaled by the matrix.
enum class MatrixStatus {
    Ok,
    Singular,             // no usable pivot: largest candidate below 1e-12, or NaN
    ZeroPivot,            // a diagonal element of U below 1e-12 in the decomposition without row exchanges
    DependentColumns,     // a column norm below 1e-12 in the orthogonalisation
    NotPositiveDefinite,  // a diagonal remainder not above 1e-12 in the square-root factorisation
};

// The pivot and norm threshold, and the symmetry tolerance the eigenvalue and square-root factorisations
// demand of their operand.
inline constexpr double kPivotThreshold = 1e-12;
inline constexpr double kSymmetryTolerance = 1e-9;

// out (rows x bColumns, zero-filled by the caller) += a (rows x inner) * b (inner x bColumns), row by row
// and k by k, each term one fused multiply-add. Terms whose left factor is 0 are skipped, so a NaN or an
// infinity in b meets only non-zero factors.
void matrixProduct(const double* a, std::size_t rows, std::size_t inner, const double* b, std::size_t bColumns,
                   double* out);

// Left-to-right sums with one fused multiply-add per term: sum of u(i) * v(i), and sum of x(i)^2.
double dotProduct(const double* u, const double* v, std::size_t n);
double sumOfSquares(const double* x, std::size_t n);

// The running minimum or maximum from the first element: it stays while it compares <= (>= for the
// maximum) to the next element, otherwise the next element replaces it, so a NaN element replaces it and the
// element after a NaN replaces the NaN. 0 for no elements.
double runningMinimum(const double* x, std::size_t n);
double runningMaximum(const double* x, std::size_t n);

// Determinant of the n x n matrix in `work` (overwritten) by elimination with partial pivoting; 0 when a
// pivot is unusable.
double determinant(double* work, std::size_t n);

// Gauss-Jordan on the n x 2n buffer [a | I]; on success its right half is the inverse.
MatrixStatus invertAugmented(double* augmented, std::size_t n);

// Elimination with partial pivoting on the n x (n + 1) buffer [a | b], then back substitution into x (n).
MatrixStatus eliminateAugmented(double* augmented, std::size_t n);
void backSubstitute(const double* augmented, std::size_t n, double* x);

// Number of pivots found by row-echelon elimination of the rows x columns matrix in `work` (overwritten).
std::size_t matrixRank(double* work, std::size_t rows, std::size_t columns);

// a = l * u without row exchanges: l unit lower-triangular, u upper-triangular, both n x n and zero-filled by
// the caller.
MatrixStatus luDecompose(const double* a, std::size_t n, double* l, double* u);

// Modified Gram-Schmidt: q (rows x columns, holding a copy of a) becomes orthonormal, r (columns x columns,
// zero-filled) upper-triangular, with q * r = a. Needs rows >= columns.
MatrixStatus qrDecompose(double* q, std::size_t rows, std::size_t columns, double* r);

// Lower-triangular l (n x n, zero-filled) with l * transpose(l) = a, row by row.
MatrixStatus choleskyDecompose(const double* a, std::size_t n, double* l);

// Whether |a(i, j) - a(j, i)| <= tolerance for every i < j of the n x n matrix (a NaN difference fails).
bool isSymmetric(const double* a, std::size_t n, double tolerance);

// Cyclic-by-largest Jacobi rotations on the symmetric n x n matrix in `a` (overwritten), at most 50 n^2 of
// them; values (n) gets the eigenvalues in descending order and vectors (n x n) the matching eigenvectors as
// columns. Stopping at the rotation limit is not a failure: the current diagonal and vectors are the result.
void jacobiEigen(double* a, std::size_t n, double* values, double* vectors);

}  // namespace tarnwick
