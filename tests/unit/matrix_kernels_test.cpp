// The dense matrix kernels checked by what their results must satisfy (products that give the operand back,
// eigen-equations, ranks) on matrices larger than the script tests use.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "numeric/matrix.h"

namespace tarnwick {
namespace {

using Matrix = std::vector<double>;

// Multiplies row-major operands through matrixProduct: a is rows x inner and b is inner x columns.
// The rows x columns result starts zeroed before the kernel writes into it.
Matrix product(const Matrix& a, std::size_t rows, std::size_t inner, const Matrix& b, std::size_t columns) {
    Matrix out(rows * columns, 0.0);
    matrixProduct(a.data(), rows, inner, b.data(), columns, out.data());
    return out;
}

// Element (i, j) of the rows x columns input lands at (j, i) of the columns x rows output. For
// example, with a 2 x 3 input, a[1*3+2] goes to t[2*2+1], which is t[5].
Matrix transpose(const Matrix& a, std::size_t rows, std::size_t columns) {
    Matrix t(a.size());
    for (std::size_t i = 0; i < rows; ++i) {
        for (std::size_t j = 0; j < columns; ++j) t[j * rows + i] = a[i * columns + j];
    }
    return t;
}

void expectNear(const Matrix& actual, const Matrix& expected, double tolerance) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i;
}

// A symmetric positive-definite 4 x 4 matrix with distinct eigenvalues.
const Matrix kSpd = {10, 2, 3, 1,  //
                     2, 8, 1, 0,   //
                     3, 1, 6, 2,   //
                     1, 0, 2, 5};
constexpr std::size_t kN = 4;

Matrix identity(std::size_t n) {
    Matrix id(n * n, 0.0);
    for (std::size_t i = 0; i < n; ++i) id[i * n + i] = 1.0;
    return id;
}

// Each factorisation is judged only by its defining identity. L U, Q R and C times C transposed
// must rebuild kSpd to within 1e-12, and Q transposed times Q must give the identity.
TEST(MatrixKernels, FactorisationsGiveTheOperandBack) {
    Matrix l(kN * kN, 0.0), u(kN * kN, 0.0);
    ASSERT_EQ(luDecompose(kSpd.data(), kN, l.data(), u.data()), MatrixStatus::Ok);
    expectNear(product(l, kN, kN, u, kN), kSpd, 1e-12);

    // q starts as a copy of kSpd because qrDecompose leaves Q in the array it is given, and the
    // product below reads it from there.
    Matrix q = kSpd, r(kN * kN, 0.0);
    ASSERT_EQ(qrDecompose(q.data(), kN, kN, r.data()), MatrixStatus::Ok);
    expectNear(product(q, kN, kN, r, kN), kSpd, 1e-12);
    expectNear(product(transpose(q, kN, kN), kN, kN, q, kN), identity(kN), 1e-12);

    Matrix c(kN * kN, 0.0);
    ASSERT_EQ(choleskyDecompose(kSpd.data(), kN, c.data()), MatrixStatus::Ok);
    expectNear(product(c, kN, kN, transpose(c, kN, kN), kN), kSpd, 1e-12);
}

TEST(MatrixKernels, InverseAndSolutionSatisfyTheirEquations) {
    // Builds [A | I] with a row stride of 2 kN. After invertAugmented, the right half of each row
    // is copied out as the inverse.
    Matrix augmented(kN * 2 * kN, 0.0);
    for (std::size_t i = 0; i < kN; ++i) {
        for (std::size_t j = 0; j < kN; ++j) augmented[i * 2 * kN + j] = kSpd[i * kN + j];
        augmented[i * 2 * kN + kN + i] = 1.0;
    }
    ASSERT_EQ(invertAugmented(augmented.data(), kN), MatrixStatus::Ok);
    Matrix inverse(kN * kN);
    for (std::size_t i = 0; i < kN; ++i) {
        for (std::size_t j = 0; j < kN; ++j) inverse[i * kN + j] = augmented[i * 2 * kN + kN + j];
    }
    expectNear(product(kSpd, kN, kN, inverse, kN), identity(kN), 1e-12);

    const Matrix b = {1, -2, 3, 4};
    // Builds [A | b] with a row stride of kN + 1. Elimination followed by back-substitution gives
    // x, and A x must then reproduce b.
    Matrix system(kN * (kN + 1));
    for (std::size_t i = 0; i < kN; ++i) {
        for (std::size_t j = 0; j < kN; ++j) system[i * (kN + 1) + j] = kSpd[i * kN + j];
        system[i * (kN + 1) + kN] = b[i];
    }
    ASSERT_EQ(eliminateAugmented(system.data(), kN), MatrixStatus::Ok);
    Matrix x(kN);
    backSubstitute(system.data(), kN, x.data());
    expectNear(product(kSpd, kN, kN, x, 1), b, 1e-12);

    Matrix work = kSpd;
    // determinant works on a scratch copy. Its result is compared with the product of U's
    // diagonal, which sits at indices 0, 5, 10 and 15 of a 4 x 4 row-major array.
    const double det = determinant(work.data(), kN);
    Matrix l(kN * kN, 0.0), u(kN * kN, 0.0);
    ASSERT_EQ(luDecompose(kSpd.data(), kN, l.data(), u.data()), MatrixStatus::Ok);
    EXPECT_NEAR(det, u[0] * u[5] * u[10] * u[15], 1e-9);
}

TEST(MatrixKernels, JacobiGivesDescendingEigenpairs) {
    Matrix work = kSpd, values(kN), vectors(kN * kN, 0.0);
    // Eigenvectors are read as columns: vectors[j * kN + k] is component j of vector k. The values
    // must be strictly descending, which kSpd's distinct eigenvalues make possible.
    jacobiEigen(work.data(), kN, values.data(), vectors.data());
    for (std::size_t k = 0; k + 1 < kN; ++k) EXPECT_GT(values[k], values[k + 1]);
    for (std::size_t k = 0; k < kN; ++k) {
        for (std::size_t i = 0; i < kN; ++i) {
            double av = 0.0;
            // Forms row i of A v for eigenvector k, so that each pair can be checked against A v =
            // lambda v to within 1e-10.
            for (std::size_t j = 0; j < kN; ++j) av += kSpd[i * kN + j] * vectors[j * kN + k];
            EXPECT_NEAR(av, values[k] * vectors[i * kN + k], 1e-10) << "pair " << k << " row " << i;
        }
    }
}

TEST(MatrixKernels, RankCountsIndependentRows) {
    struct Case {
        Matrix m;
        std::size_t rows, columns, rank;
    };
    // The 3 x 4 case has rank 2 because its second row is twice its first. {1, 2, 3} read as 3 x 1
    // is a single column, so its rank is 1.
    const Case cases[] = {
        {{1, 2, 3, 4, 2, 4, 6, 8, 0, 1, 0, 1}, 3, 4, 2},  // a repeated row
        {{0, 0, 0, 0}, 2, 2, 0},
        {{0, 1, 1, 0}, 2, 2, 2},  // needs a row exchange
        {{1, 2, 3}, 3, 1, 1},
    };
    for (const Case& c : cases) {
        Matrix work = c.m;
        EXPECT_EQ(matrixRank(work.data(), c.rows, c.columns), c.rank);
    }
}

TEST(MatrixKernels, FailuresAreReportedNotComputed) {
    // The second row is twice the first, so the determinant must come out exactly 0. Each
    // factorisation must report its own failure status instead of returning factors.
    const Matrix singular = {1, 2, 2, 4};
    Matrix work = singular;
    EXPECT_EQ(determinant(work.data(), 2), 0.0);
    Matrix l(4, 0.0), u(4, 0.0);
    EXPECT_EQ(luDecompose(singular.data(), 2, l.data(), u.data()), MatrixStatus::ZeroPivot);
    Matrix q = singular, r(4, 0.0);
    EXPECT_EQ(qrDecompose(q.data(), 2, 2, r.data()), MatrixStatus::DependentColumns);
    Matrix c(4, 0.0);
    EXPECT_EQ(choleskyDecompose(singular.data(), 2, c.data()), MatrixStatus::NotPositiveDefinite);
}

}  // namespace
}  // namespace tarnwick
