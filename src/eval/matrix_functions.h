// The matrix functions (the MX family) and the array listing that MXPRINT and MAT PRINT share. Operands are
// numeric arrays named as in every array function; results are new 0-based arrays; building functions return
// 1 on success and 0 on failure, after one message line. A destination may name an operand: the result is
// computed from the operand's old contents.
#pragma once

#include <string_view>

#include "eval/builtins.h"

namespace tarnwick {

// Prints the array as MXPRINT does: a vector on one line, each element followed by a blank; a matrix one row a
// line, each element followed by a TAB. Numbers through the picture `format` when it is not empty, otherwise
// in their normal printed form; texts as they are. A missing array prints "Array not dimensioned: " and the
// name. False in that case.
bool printArrayListing(Interpreter& interp, std::string_view name, std::string_view format);

// Construction, shape, copying and reshaping (matrix_construction.cpp).
Value mxDim(CallContext& call);
Value mxZeros(CallContext& call);
Value mxOnes(CallContext& call);
Value mxId(CallContext& call);
Value mxRnd(CallContext& call);
Value mxLinspace(CallContext& call);
Value mxRows(CallContext& call);
Value mxColumns(CallContext& call);
Value mxOrder(CallContext& call);
Value mxCopy(CallContext& call);
Value mxTrans(CallContext& call);
Value mxReshape(CallContext& call);
Value mxDiag(CallContext& call);
Value mxRow(CallContext& call);
Value mxCol(CallContext& call);
Value mxOuter(CallContext& call);

// Element-wise arithmetic, products, reductions and comparison (matrix_arithmetic.cpp).
Value mxAdd(CallContext& call);
Value mxSub(CallContext& call);
Value mxScale(CallContext& call);
Value mxHadamard(CallContext& call);
Value mxDivEl(CallContext& call);
Value mxPowEl(CallContext& call);
Value mxProd(CallContext& call);
Value mxDot(CallContext& call);
Value mxCross(CallContext& call);
Value mxTrace(CallContext& call);
Value mxNorm(CallContext& call);
Value mxISum(CallContext& call);
Value mxIProd(CallContext& call);
Value mxMin(CallContext& call);
Value mxMax(CallContext& call);
Value mxMean(CallContext& call);
Value mxEqual(CallContext& call);

// Printing (matrix_print.cpp).
Value mxPrint(CallContext& call);

// Determinants, inverses, solvers and decompositions (matrix_algebra.cpp).
Value mxDet(CallContext& call);
Value mxInv(CallContext& call);
Value mxSolve(CallContext& call);
Value mxLu(CallContext& call);
Value mxQr(CallContext& call);
Value mxRank(CallContext& call);
Value mxPow(CallContext& call);
Value mxSym(CallContext& call);
Value mxJacobi(CallContext& call);
Value mxVander(CallContext& call);
Value mxCholesky(CallContext& call);

}  // namespace tarnwick
