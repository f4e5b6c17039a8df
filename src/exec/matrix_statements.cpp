// MAT PRINT name[, format]: the format is its text when it is a string, none when absent or numeric.
#include "exec/matrix_statements.h"

#include <string>

#include "eval/matrix_functions.h"
#include "exec/exec_support.h"

namespace tarnwick {

bool executeMatPrint(Interpreter& interp, const MatPrintRecord& stmt) {
    std::string format;
    if (stmt.format) {
        Value value = valueOf(interp, stmt.format);
        if (value.isString()) format = std::move(value.text);
    }
    printArrayListing(interp, stmt.name, format);
    return false;
}

}  // namespace tarnwick
