// The name table of the matrix functions (the MX family).
#include "eval/builtins.h"
#include "eval/matrix_functions.h"

namespace tarnwick {

namespace {

// Each lower-case name maps to its handler; "mxcols" and "mxcolumns" both map to mxColumns, so one
// handler appears twice.
constexpr BuiltinEntry kMatrixBuiltins[] = {
    {"mxdim", mxDim},           {"mxzeros", mxZeros},       {"mxones", mxOnes},
    {"mxid", mxId},             {"mxrnd", mxRnd},           {"mxlinspace", mxLinspace},
    {"mxtrans", mxTrans},       {"mxprod", mxProd},         {"mxpow", mxPow},
    {"mxtrace", mxTrace},       {"mxdet", mxDet},           {"mxinv", mxInv},
    {"mxrows", mxRows},         {"mxcolumns", mxColumns},   {"mxcols", mxColumns},
    {"mxorder", mxOrder},       {"mxsym", mxSym},           {"mxisum", mxISum},
    {"mxiprod", mxIProd},       {"mxadd", mxAdd},           {"mxsub", mxSub},
    {"mxscale", mxScale},       {"mxnorm", mxNorm},         {"mxdiag", mxDiag},
    {"mxsolve", mxSolve},       {"mxcopy", mxCopy},         {"mxouter", mxOuter},
    {"mxreshape", mxReshape},   {"mxequal", mxEqual},       {"mxdot", mxDot},
    {"mxcross", mxCross},       {"mxrow", mxRow},           {"mxcol", mxCol},
    {"mxhadamard", mxHadamard}, {"mxdivel", mxDivEl},       {"mxpowel", mxPowEl},
    {"mxmin", mxMin},           {"mxmax", mxMax},           {"mxmean", mxMean},
    {"mxrank", mxRank},         {"mxlu", mxLu},             {"mxqr", mxQr},
    {"mxvander", mxVander},     {"mxcholesky", mxCholesky}, {"mxjacobi", mxJacobi},
    {"mxprint", mxPrint},
};

}  // namespace

// The span views the constexpr table, which lives for the whole program, so callers may keep the
// span as long as they need it.
std::span<const BuiltinEntry> matrixBuiltins() { return kMatrixBuiltins; }

}  // namespace tarnwick
