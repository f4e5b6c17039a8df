// Dense matrix kernels. Results print at 16 significant digits, so the order of every operation is part of
// the behaviour: sums run left to right from 0, and a fused multiply-add is used exactly where one is named.
#include "numeric/matrix.h"

#include <cmath>
#include <utility>

namespace tarnwick {

// The fused multiply-adds are the bulk of the work. Without a hardware instruction in the baseline instruction
// set, std::fma is a library call per element; the kernels that use it are therefore also built for processors
// with the instruction and the loader picks the build that fits. Both builds give bit-identical results, since
// a fused multiply-add rounds once however it is computed.
#if defined(__x86_64__) && defined(__GNUC__) && defined(__ELF__)
#define WITH_FMA_BUILD __attribute__((target_clones("fma", "default")))
#else
#define WITH_FMA_BUILD
#endif

// The row loops of fused multiply-adds are worth running on several elements at a time (each element still
// gets one fused multiply-add, so results do not change); the compiler's default cost model at -O2 declines
// that because the rows might overlap and their length is unknown.
#if defined(__GNUC__) && !defined(__clang__)
#define VECTORIZE_WITH_CHECKS __attribute__((optimize("vect-cost-model=cheap")))
#else
#define VECTORIZE_WITH_CHECKS
#endif

namespace {

// The pivot row of column `column` among rows from..rows-1 of a matrix with `stride` columns: the largest
// absolute value, a later row winning only when strictly larger, so the first of equal maxima is chosen.
// False when that value is below the threshold or NaN.
bool findPivot(const double* m, std::size_t stride, std::size_t column, std::size_t from, std::size_t rows,
               std::size_t& pivot) {
    pivot = from;
    double largest = std::fabs(m[from * stride + column]);
    for (std::size_t r = from + 1; r < rows; ++r) {
        const double candidate = std::fabs(m[r * stride + column]);
        if (candidate > largest) {
            largest = candidate;
            pivot = r;
        }
    }
    return largest >= kPivotThreshold;  // false for NaN as well
}

// Exchanges entries from..stride-1 of rows r1 and r2.
void swapRowTails(double* m, std::size_t stride, std::size_t r1, std::size_t r2, std::size_t from) {
    for (std::size_t j = from; j < stride; ++j) std::swap(m[r1 * stride + j], m[r2 * stride + j]);
}

// How an elimination step t - factor * s is rounded: once, as a fused multiply-add, in the determinant and
// the inverse; after the product and again after the difference in the solver and the rank. The printed
// results show the difference in their last digit, and the rank can differ for a matrix near the threshold.
enum class RowUpdate { Fused, Separate };

// row(target)[j] -= factor * row(source)[j] for j = from..stride-1.
WITH_FMA_BUILD VECTORIZE_WITH_CHECKS void subtractRowMultiple(double* m, std::size_t stride, std::size_t target,
                                                              std::size_t source, double factor, std::size_t from,
                                                              RowUpdate update) {
    double* t = m + target * stride;
    const double* s = m + source * stride;
    if (update == RowUpdate::Fused) {
        for (std::size_t j = from; j < stride; ++j) t[j] = std::fma(-factor, s[j], t[j]);
    } else {
        for (std::size_t j = from; j < stride; ++j) t[j] -= factor * s[j];
    }
}

// Forward elimination below the pivot row `row` in column `column`: the factor of each lower row is taken
// from its entry in that column, which is itself left as it is (nothing reads it again).
void eliminateBelow(double* m, std::size_t stride, std::size_t rows, std::size_t row, std::size_t column,
                    RowUpdate update) {
    const double pivot = m[row * stride + column];
    for (std::size_t k = row + 1; k < rows; ++k) {
        const double factor = m[k * stride + column] / pivot;
        subtractRowMultiple(m, stride, k, row, factor, column + 1, update);
    }
}

}  // namespace

WITH_FMA_BUILD VECTORIZE_WITH_CHECKS void matrixProduct(const double* a, std::size_t rows, std::size_t inner, const double* b, std::size_t bColumns,
                   double* out) {
    for (std::size_t i = 0; i < rows; ++i) {
        double* outRow = out + i * bColumns;
        for (std::size_t k = 0; k < inner; ++k) {
            const double factor = a[i * inner + k];
            if (factor == 0.0) continue;
            const double* bRow = b + k * bColumns;
            for (std::size_t j = 0; j < bColumns; ++j) outRow[j] = std::fma(factor, bRow[j], outRow[j]);
        }
    }
}

WITH_FMA_BUILD double dotProduct(const double* u, const double* v, std::size_t n) {
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) sum = std::fma(u[i], v[i], sum);
    return sum;
}

double sumOfSquares(const double* x, std::size_t n) { return dotProduct(x, x, n); }

double runningMinimum(const double* x, std::size_t n) {
    if (n == 0) return 0.0;
    double r = x[0];
    for (std::size_t i = 1; i < n; ++i) {
        if (!(r <= x[i])) r = x[i];
    }
    return r;
}

double runningMaximum(const double* x, std::size_t n) {
    if (n == 0) return 0.0;
    double r = x[0];
    for (std::size_t i = 1; i < n; ++i) {
        if (!(r >= x[i])) r = x[i];
    }
    return r;
}

WITH_FMA_BUILD double determinant(double* work, std::size_t n) {
    double det = 1.0;
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t p = 0;
        if (!findPivot(work, n, i, i, n, p)) return 0.0;
        if (p != i) {
            swapRowTails(work, n, i, p, i);
            det = -det;
        }
        eliminateBelow(work, n, n, i, i, RowUpdate::Fused);
        det *= work[i * n + i];
    }
    return det;
}

WITH_FMA_BUILD MatrixStatus invertAugmented(double* augmented, std::size_t n) {
    const std::size_t stride = 2 * n;
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t p = 0;
        if (!findPivot(augmented, stride, i, i, n, p)) return MatrixStatus::Singular;
        if (p != i) swapRowTails(augmented, stride, i, p, 0);
        double* row = augmented + i * stride;
        const double pivot = row[i];
        for (std::size_t j = 0; j < stride; ++j) row[j] /= pivot;
        for (std::size_t k = 0; k < n; ++k) {
            if (k != i) subtractRowMultiple(augmented, stride, k, i, augmented[k * stride + i], 0, RowUpdate::Fused);
        }
    }
    return MatrixStatus::Ok;
}

WITH_FMA_BUILD MatrixStatus eliminateAugmented(double* augmented, std::size_t n) {
    const std::size_t stride = n + 1;
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t p = 0;
        if (!findPivot(augmented, stride, i, i, n, p)) return MatrixStatus::Singular;
        if (p != i) swapRowTails(augmented, stride, i, p, i);
        eliminateBelow(augmented, stride, n, i, i, RowUpdate::Separate);
    }
    return MatrixStatus::Ok;
}

WITH_FMA_BUILD void backSubstitute(const double* augmented, std::size_t n, double* x) {
    const std::size_t stride = n + 1;
    for (std::size_t u = n; u-- > 0;) {
        const double* row = augmented + u * stride;
        double s = row[n];
        for (std::size_t j = u + 1; j < n; ++j) s = std::fma(-row[j], x[j], s);
        x[u] = s / row[u];
    }
}

WITH_FMA_BUILD std::size_t matrixRank(double* work, std::size_t rows, std::size_t columns) {
    std::size_t rank = 0;
    std::size_t j = 0;
    for (std::size_t i = 0; i < columns && j < rows; ++i) {
        std::size_t p = 0;
        if (!findPivot(work, columns, i, j, rows, p)) continue;
        if (p != j) swapRowTails(work, columns, j, p, i);
        const double pivot = work[j * columns + i];
        for (std::size_t l = j + 1; l < rows; ++l) {
            subtractRowMultiple(work, columns, l, j, work[l * columns + i] / pivot, i, RowUpdate::Separate);
        }
        ++rank;
        ++j;
    }
    return rank;
}

WITH_FMA_BUILD MatrixStatus luDecompose(const double* a, std::size_t n, double* l, double* u) {
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i; j < n; ++j) {
            double sum = 0.0;
            for (std::size_t k = 0; k < i; ++k) sum = std::fma(l[i * n + k], u[k * n + j], sum);
            u[i * n + j] = a[i * n + j] - sum;
        }
        const double pivot = u[i * n + i];
        if (!(std::fabs(pivot) >= kPivotThreshold)) return MatrixStatus::ZeroPivot;
        l[i * n + i] = 1.0;
        for (std::size_t k = i + 1; k < n; ++k) {
            double sum = 0.0;
            for (std::size_t m = 0; m < i; ++m) sum = std::fma(l[k * n + m], u[m * n + i], sum);
            l[k * n + i] = (a[k * n + i] - sum) / pivot;
        }
    }
    return MatrixStatus::Ok;
}

WITH_FMA_BUILD MatrixStatus qrDecompose(double* q, std::size_t rows, std::size_t columns, double* r) {
    for (std::size_t i = 0; i < columns; ++i) {
        double squares = 0.0;
        for (std::size_t row = 0; row < rows; ++row) {
            const double x = q[row * columns + i];
            squares = std::fma(x, x, squares);
        }
        const double norm = std::sqrt(squares);
        if (!(norm >= kPivotThreshold)) return MatrixStatus::DependentColumns;
        r[i * columns + i] = norm;
        for (std::size_t row = 0; row < rows; ++row) q[row * columns + i] /= norm;
        for (std::size_t j = i + 1; j < columns; ++j) {
            double projection = 0.0;
            for (std::size_t row = 0; row < rows; ++row) projection += q[row * columns + i] * q[row * columns + j];
            r[i * columns + j] = projection;
            for (std::size_t row = 0; row < rows; ++row) q[row * columns + j] -= projection * q[row * columns + i];
        }
    }
    return MatrixStatus::Ok;
}

WITH_FMA_BUILD MatrixStatus choleskyDecompose(const double* a, std::size_t n, double* l) {
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t k = 0; k <= i; ++k) {
            double s = 0.0;
            for (std::size_t m = 0; m < k; ++m) s = std::fma(l[i * n + m], l[k * n + m], s);
            if (k == i) {
                const double t = a[i * n + i] - s;
                if (!(t > kPivotThreshold)) return MatrixStatus::NotPositiveDefinite;
                l[i * n + i] = std::sqrt(t);
            } else {
                l[i * n + k] = (a[i * n + k] - s) / l[k * n + k];
            }
        }
    }
    return MatrixStatus::Ok;
}

bool isSymmetric(const double* a, std::size_t n, double tolerance) {
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            if (!(std::fabs(a[i * n + j] - a[j * n + i]) <= tolerance)) return false;
        }
    }
    return true;
}

namespace {

constexpr double kJacobiConvergence = 1e-13;

// One rotation that zeroes a(p, q) and a(q, p), applied to a and to the columns p and q of v.
void jacobiRotate(double* a, double* v, std::size_t n, std::size_t p, std::size_t q) {
    const double apq = a[p * n + q];
    const double theta = (a[q * n + q] - a[p * n + p]) / (2.0 * apq);
    const double root = std::sqrt(theta * theta + 1.0);
    const double t = theta >= 0.0 ? 1.0 / (theta + root) : -1.0 / (root - theta);
    const double c = 1.0 / std::sqrt(t * t + 1.0);
    const double s = t * c;
    a[p * n + p] -= t * apq;
    a[q * n + q] += t * apq;
    a[p * n + q] = 0.0;
    a[q * n + p] = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        if (k == p || k == q) continue;
        const double x = a[k * n + p];
        const double y = a[k * n + q];
        a[k * n + p] = a[p * n + k] = c * x - s * y;
        a[k * n + q] = a[q * n + k] = s * x + c * y;
    }
    for (std::size_t k = 0; k < n; ++k) {
        const double x = v[k * n + p];
        const double y = v[k * n + q];
        v[k * n + p] = c * x - s * y;
        v[k * n + q] = s * x + c * y;
    }
}

}  // namespace

void jacobiEigen(double* a, std::size_t n, double* values, double* vectors) {
    for (std::size_t i = 0; i < n; ++i) vectors[i * n + i] = 1.0;
    const std::size_t limit = 50 * n * n;
    for (std::size_t rotation = 0; rotation < limit; ++rotation) {
        // The scan starts from the candidate (0, 1) with the value 0; a later element wins only when strictly
        // larger, so a NaN element is never chosen.
        std::size_t p = 0;
        std::size_t q = 1;
        double largest = 0.0;
        for (std::size_t row = 0; row + 1 < n; ++row) {
            for (std::size_t column = row + 1; column < n; ++column) {
                const double candidate = std::fabs(a[row * n + column]);
                if (candidate > largest) {
                    largest = candidate;
                    p = row;
                    q = column;
                }
            }
        }
        if (!(largest >= kJacobiConvergence)) break;
        jacobiRotate(a, vectors, n, p, q);
    }
    for (std::size_t i = 0; i < n; ++i) values[i] = a[i * n + i];
    // Selection sort into descending order; the first of equal values is picked, and the eigenvector columns
    // move with their values.
    for (std::size_t j = 0; j + 1 < n; ++j) {
        std::size_t best = j;
        for (std::size_t k = j + 1; k < n; ++k) {
            if (values[k] > values[best]) best = k;
        }
        if (best == j) continue;
        std::swap(values[j], values[best]);
        for (std::size_t row = 0; row < n; ++row) std::swap(vectors[row * n + j], vectors[row * n + best]);
    }
}

}  // namespace tarnwick
