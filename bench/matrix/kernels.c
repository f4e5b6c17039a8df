/* The matrix benchmark algorithms in C, the same loops and operation order as the library, for the C side of
 * bench/matrix/run.sh. Usage: kernels prod|inv|solve|jacobi. Prints a checksum, then the seconds taken. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

/* Reads the monotonic clock, so a change to the system time during a run cannot distort the
   measured interval. The result is in seconds as a double. */
static double seconds(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

/* The operands of operands.inc. */
static void make_operands(int n, double *g, double *h, double *s, double *r) {
    /* Fills the row-major n×n matrices g, h and s and the vector r from modular formulas, so every
       value has the form (k - 50)/64 or (k - 48)/64. s is symmetric, because both (i + j) * 37 and
       i * j * 11 are unchanged when i and j swap. That symmetry is what jacobi needs. */
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            g[i * n + j] = ((i * 37 + j * 91 + 7) % 101 - 50) / 64.0;
            h[i * n + j] = ((i * 13 + j * 29 + 3) % 97 - 48) / 64.0;
            s[i * n + j] = (((i + j) * 37 + i * j * 11) % 101 - 50) / 64.0;
        }
        /* Each off-diagonal entry of g has magnitude at most 50/64, so a row's off-diagonal sum is
           at most (n - 1) * 50/64. Adding n to the diagonal makes g strictly diagonally dominant
           and therefore nonsingular, so inv and solve find a pivot in every column. */
        g[i * n + i] += n;
        r[i] = (i % 17 - 8) / 64.0;
    }
}

/* Partial pivoting: returns the row in [from, rows) whose entry in column col has the largest
   magnitude. On a tie the first such row wins, because the test is a strict >. It returns -1,
   taken as singular, when that magnitude is below 1e-12, and also when it is NaN. */
static int find_pivot(const double *m, int stride, int col, int from, int rows) {
    int p = from;
    double best = fabs(m[from * stride + col]);
    for (int k = from + 1; k < rows; ++k) {
        if (fabs(m[k * stride + col]) > best) {
            best = fabs(m[k * stride + col]);
            p = k;
        }
    }
    return best >= 1e-12 ? p : -1;
}

static double prod(int n, const double *a, const double *b) {
    /* Uses i-k-j loop order, so the inner loop walks a row of b and a row of c contiguously. A
       zero a[i][k] adds nothing and its row of b is skipped. The checksum is the sum of every
       entry of c. */
    double *c = calloc((size_t)n * n, sizeof *c);
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < n; ++k) {
            const double f = a[i * n + k];
            if (f == 0.0) continue;
            for (int j = 0; j < n; ++j) c[i * n + j] = fma(f, b[k * n + j], c[i * n + j]);
        }
    double sum = 0.0;
    for (int i = 0; i < n * n; ++i) sum += c[i];
    free(c);
    return sum;
}

static double inv(int n, const double *a) {
    const int m = 2 * n;
    double *w = calloc((size_t)n * m, sizeof *w);
    for (int i = 0; i < n; ++i) {
        memcpy(w + i * m, a + i * n, sizeof(double) * n);
        w[i * m + n + i] = 1.0;
    }
    for (int i = 0; i < n; ++i) {
        const int p = find_pivot(w, m, i, i, n);
        /* A singular matrix gives NaN as the checksum. */
        if (p < 0) return NAN;
        if (p != i)
            for (int j = 0; j < m; ++j) {
                const double t = w[i * m + j];
                w[i * m + j] = w[p * m + j];
                w[p * m + j] = t;
            }
        /* The pivot is read once before the loop, because the row division overwrites w[i][i] at j
           = i. */
        const double pivot = w[i * m + i];
        for (int j = 0; j < m; ++j) w[i * m + j] /= pivot;
        /* Clears column i in every other row, above and below, with the normalised pivot row. */
        for (int k = 0; k < n; ++k) {
            if (k == i) continue;
            const double f = w[k * m + i];
            for (int j = 0; j < m; ++j) w[k * m + j] = fma(-f, w[i * m + j], w[k * m + j]);
        }
    }
    /* The checksum sums only the right half, that is, the inverse. */
    double sum = 0.0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) sum += w[i * m + n + j];
    free(w);
    return sum;
}

static double solve(int n, const double *a, const double *b) {
    /* Gaussian elimination with partial pivoting on [A | b], whose rows are m = n + 1 wide,
       followed by back substitution. */
    const int m = n + 1;
    double *w = malloc(sizeof(double) * n * m), *x = malloc(sizeof(double) * n);
    for (int i = 0; i < n; ++i) {
        memcpy(w + i * m, a + i * n, sizeof(double) * n);
        w[i * m + n] = b[i];
    }
    for (int i = 0; i < n; ++i) {
        const int p = find_pivot(w, m, i, i, n);
        if (p < 0) return NAN;
        if (p != i)
            for (int j = i; j < m; ++j) {
                const double t = w[i * m + j];
                w[i * m + j] = w[p * m + j];
                w[p * m + j] = t;
            }
        for (int k = i + 1; k < n; ++k) {
            /* f is taken before the update loop. That loop starts at i + 1, so column i of the
               lower rows keeps stale values, which nothing reads afterwards. */
            const double f = w[k * m + i] / w[i * m + i];
            for (int j = i + 1; j < m; ++j) w[k * m + j] -= f * w[i * m + j];
        }
    }
    /* Back substitution from the last row up: x[u] = (b'[u] - Σ w[u][j]·x[j] for j > u) / w[u][u]. */
    for (int u = n - 1; u >= 0; --u) {
        double s = w[u * m + n];
        for (int j = u + 1; j < n; ++j) s = fma(-w[u * m + j], x[j], s);
        x[u] = s / w[u * m + u];
    }
    double sum = 0.0;
    for (int i = 0; i < n; ++i) sum += x[i];
    free(w);
    free(x);
    return sum;
}

static double jacobi(int n, const double *s) {
    /* Classical Jacobi eigenvalue iteration for the symmetric s. Each rotation zeros the
       off-diagonal entry of largest magnitude, and v accumulates the rotations, so its columns
       become the eigenvectors. */
    double *a = malloc(sizeof(double) * n * n), *v = calloc((size_t)n * n, sizeof *v), *vals = malloc(sizeof(double) * n);
    memcpy(a, s, sizeof(double) * n * n);
    for (int i = 0; i < n; ++i) v[i * n + i] = 1.0;
    /* The rotation count is capped at 50·n², which is 180000 for n = 60. The long type keeps that
       bound out of int range concerns. */
    for (long rotation = 0; rotation < 50L * n * n; ++rotation) {
        int p = 0, q = 1;
        double best = 0.0;
        for (int i = 0; i + 1 < n; ++i)
            for (int j = i + 1; j < n; ++j)
                if (fabs(a[i * n + j]) > best) {
                    best = fabs(a[i * n + j]);
                    p = i;
                    q = j;
                }
        /* The loop also stops when best is NaN, because the negated >= test is true for NaN. For n
           = 1 the search finds nothing, so best stays 0 and the default q = 1 is never used. */
        if (!(best >= 1e-13)) break;
        const double apq = a[p * n + q];
        const double theta = (a[q * n + q] - a[p * n + p]) / (2.0 * apq);
        const double root = sqrt(theta * theta + 1.0);
        /* t is the smaller-magnitude root of t² + 2θt - 1 = 0, with |t| ≤ 1. Each branch is
           written so that it avoids cancellation for its sign of θ. */
        const double t = theta >= 0.0 ? 1.0 / (theta + root) : -1.0 / (root - theta);
        const double c = 1.0 / sqrt(t * t + 1.0), sn = t * c;
        /* The diagonal is updated by ∓t·a[p][q], and a[p][q] is set to exactly zero rather than
           computed. */
        a[p * n + p] -= t * apq;
        a[q * n + q] += t * apq;
        a[p * n + q] = a[q * n + p] = 0.0;
        for (int k = 0; k < n; ++k) {
            if (k == p || k == q) continue;
            const double x = a[k * n + p], y = a[k * n + q];
            /* Writing both a[k][p] and a[p][k] keeps a symmetric. */
            a[k * n + p] = a[p * n + k] = c * x - sn * y;
            a[k * n + q] = a[q * n + k] = sn * x + c * y;
        }
        for (int k = 0; k < n; ++k) {
            const double x = v[k * n + p], y = v[k * n + q];
            v[k * n + p] = c * x - sn * y;
            v[k * n + q] = sn * x + c * y;
        }
    }
    for (int i = 0; i < n; ++i) vals[i] = a[i * n + i];
    /* Selection sort into descending order. The matching columns of v are swapped too, so that
       eigenvector j stays paired with vals[j]. */
    for (int j = 0; j + 1 < n; ++j) {
        int b = j;
        for (int k = j + 1; k < n; ++k)
            if (vals[k] > vals[b]) b = k;
        if (b == j) continue;
        const double x = vals[j];
        vals[j] = vals[b];
        vals[b] = x;
        for (int k = 0; k < n; ++k) {
            const double y = v[k * n + j];
            v[k * n + j] = v[k * n + b];
            v[k * n + b] = y;
        }
    }
    double check = 0.0;
    /* Weighting by k + 1 makes the checksum depend on the order. For example, {3, 1} gives 3 + 2 =
       5, while {1, 3} gives 1 + 6 = 7. */
    for (int k = 0; k < n; ++k) check += vals[k] * (k + 1);
    free(a);
    free(v);
    free(vals);
    return check;
}

int main(int argc, char **argv) {
    const char *mode = argc > 1 ? argv[1] : "";
    /* Size by mode: prod uses 300, jacobi uses 60, and every other mode uses 200. An unknown mode
       still builds its operands before the usage message. */
    const int n = strcmp(mode, "prod") == 0 ? 300 : strcmp(mode, "jacobi") == 0 ? 60 : 200;
    double *g = malloc(sizeof(double) * n * n), *h = malloc(sizeof(double) * n * n);
    double *s = malloc(sizeof(double) * n * n), *r = malloc(sizeof(double) * n);
    make_operands(n, g, h, s, r);
    /* Only the kernel call is timed. Building the operands happens before t0. */
    const double t0 = seconds();
    double check;
    if (strcmp(mode, "prod") == 0) {
        check = prod(n, g, h);
    } else if (strcmp(mode, "inv") == 0) {
        check = inv(n, g);
    } else if (strcmp(mode, "solve") == 0) {
        check = solve(n, g, r);
    } else if (strcmp(mode, "jacobi") == 0) {
        check = jacobi(n, s);
    } else {
        fprintf(stderr, "usage: kernels prod|inv|solve|jacobi\n");
        return 2;
    }
    const double t1 = seconds();
    /* With 16 significant digits, the C checksum can be compared with another implementation's to
       nearly full double precision. */
    printf("%.16g\n%.9f\n", check, t1 - t0);
    free(g);
    free(h);
    free(s);
    free(r);
    return 0;
}
