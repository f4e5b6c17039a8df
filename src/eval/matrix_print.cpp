// Listing a whole array on the console: the MXPRINT function, and the routine MAT PRINT shares with it.
#include <string>

#include "eval/array_functions.h"
#include "eval/format_using.h"
#include "eval/matrix_functions.h"
#include "eval/matrix_operands.h"
#include "exec/interpreter.h"
#include "runtime/reporter.h"
#include "runtime/value_text.h"

namespace tarnwick {

bool printArrayListing(Interpreter& interp, std::string_view name, std::string_view format) {
    const ArrayObject* array = findArray(interp.arrays, name);
    if (array == nullptr) {
        printLine(interp.report, "Array not dimensioned: " + std::string(name));
        return false;
    }
    // A vector is one line of elements each followed by a blank; a matrix a line per row, each element
    // followed by a TAB.
    const bool isVector = array->dims == 1;
    const auto rows = static_cast<std::size_t>(rowCount(*array));
    const auto columns = static_cast<std::size_t>(columnCount(*array));
    const char separator = isVector ? ' ' : '\t';
    std::string line;
    for (std::size_t r = 0; r < rows; ++r) {
        for (std::size_t c = 0; c < columns; ++c) {
            const std::size_t i = r * columns + c;
            if (array->isString) {
                line += array->strings[i];
            } else if (format.empty()) {
                appendNumber(line, array->numbers[i]);
            } else {
                line += formatUsing(array->numbers[i], format);
            }
            line += separator;
        }
        if (!isVector) {
            printLine(interp.report, line);
            line.clear();
        }
    }
    if (isVector) printLine(interp.report, line);
    return true;
}

// MXPRINT(m [, fmt]): 1 when the array was listed; a format that is not text counts as none.
Value mxPrint(CallContext& call) {
    if (call.argCount < 1) return Value{};
    const std::string name = containerName(call, 0);
    const std::string format = call.arg[1] != nullptr && call.arg[1]->isString() ? call.arg[1]->text : std::string();
    return printArrayListing(call.interp, name, format) ? succeeded() : Value{};
}

}  // namespace tarnwick
