// MAT PRINT name[, format]: the format is its text when it is a string, none when absent or numeric.
#include "exec/matrix_statements.h"

#include <string>

#include "eval/evaluator.h"
#include "eval/matrix_functions.h"

namespace tarnwick {

bool executeMatPrint(Interpreter& interp, const MatPrintStmt& stmt) {
    std::string format;
    if (stmt.format) {
        Value value = evaluate(interp, stmt.format.get());
        if (value.isString()) format = std::move(value.text);
    }
    printArrayListing(interp, stmt.name, format);
    return false;
}

}  // namespace tarnwick
