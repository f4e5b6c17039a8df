// The array statements at run time. Every failure prints one line naming the array as the statement wrote it
// and stops the run, except ERASE of a missing array and the two DELETE messages, after which the run goes on.
#include "exec/array_statements.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "exec/exec_support.h"
#include "runtime/arrays.h"

namespace tarnwick {

int64_t BoundReader::operator()(const ExprCode* code, int64_t absent) {
    if (!code) return absent;
    const double x = valueOf(interp, code).number;
    if (std::isnan(x)) sawNaN = true;
    return floorToInt64(x);
}

namespace {

bool stopWith(Interpreter& interp, ArrayStatus status, const std::string& name) {
    return stopRun(interp, std::string(arrayStatusMessage(status)) + name);
}

// Elements lower ... upper of one dimension, as an unsigned count (0 when upper < lower).
uint64_t elementsBetween(int64_t lower, int64_t upper) {
    if (upper < lower) return 0;
    return static_cast<uint64_t>(upper) - static_cast<uint64_t>(lower) + 1;
}

bool dimItem(Interpreter& interp, DimItemRecord& item) {
    const uint64_t initializerCount = item.initializers.size();
    BoundReader bound{interp};
    ArrayShape shape;
    shape.dims = item.twoDimensions ? 2 : 1;
    shape.lower1 = bound(item.lower1, 0);
    // Empty parentheses take their size from the initializer list: DIM a() = {} and DIM a() are empty.
    shape.upper1 = bound(item.upper1, static_cast<int64_t>(initializerCount) - 1);
    if (item.twoDimensions) {
        shape.lower2 = bound(item.lower2, 0);
        shape.upper2 = bound(item.upper2, 0);
    }
    if (bound.sawNaN) {
        return stopWith(interp, item.twoDimensions ? ArrayStatus::Invalid2DBounds : ArrayStatus::InvalidBounds,
                        item.name);
    }
    if (!item.twoDimensions && initializerCount > elementsBetween(shape.lower1, shape.upper1)) {
        return stopRun(interp, "Too many initializer values for array: " + item.name);
    }
    if (const ArrayStatus status = dimArray(interp.arrays, item.name, shape); status != ArrayStatus::Ok) {
        return stopWith(interp, status, item.name);
    }
    for (std::size_t k = 0; k < item.initializers.size(); ++k) {
        Value v = valueOf(interp, item.initializers[k]);
        // Looked up again after each value: a FUNCTION called by it may have erased or rebuilt the array.
        ArrayObject* array = findArrayCached(interp.arrays, item.handle, item.name);
        if (array == nullptr || array->dims != 1 || k >= static_cast<uint64_t>(rowCount(*array))) return false;
        if (array->isString != v.isString()) {
            return stopRun(interp, "Type mismatch in DIM initializer for " + item.name);
        }
        if (array->isString) {
            array->strings[k] = std::move(v.text);
        } else {
            array->numbers[k] = v.number;
        }
    }
    return false;
}

// The value of PUSH and INSERT must be of the array's element kind.
bool kindMatches(const ArrayObject& array, const Value& v) { return array.isString == v.isString(); }

bool pushElement(Interpreter& interp, ArrayOpRecord& stmt) {
    const Value v = valueOf(interp, stmt.value);
    ArrayObject* array = findArrayCached(interp.arrays, stmt.handle, stmt.name);
    if (array == nullptr) return stopRun(interp, "Array not found: " + stmt.name);
    if (!kindMatches(*array, v)) return stopRun(interp, "Type mismatch in PUSH");
    // Placed after the last element (the index is clamped to the end).
    if (insertElement(*array, std::numeric_limits<int64_t>::max(), v.text, v.number) != ArrayStatus::Ok) {
        return stopWith(interp, ArrayStatus::OutOfMemory, stmt.name);
    }
    return false;
}

// The last element goes into the optional variable as stored text (a number in its printed form), without a
// type check, then leaves the array.
bool popElement(Interpreter& interp, ArrayOpRecord& stmt, ArrayObject& array) {
    if (array.upper1 < array.lower1) return stopRun(interp, "Cannot POP from empty array: " + stmt.name);
    if (stmt.targetId >= 0) {
        if (array.isString) {
            storeText(interp.variables, stmt.targetId, array.strings.back());
        } else {
            storeNumber(interp.variables, stmt.targetId, array.numbers.back());
        }
    }
    removeElement(array, array.upper1);
    return false;
}

bool insertAt(Interpreter& interp, ArrayOpRecord& stmt) {
    const int64_t index = floorToInt64(valueOf(interp, stmt.index).number);
    ArrayObject* array = findArrayCached(interp.arrays, stmt.handle, stmt.name);
    if (array == nullptr) return stopRun(interp, "Array not found: " + stmt.name);
    // 0 ... upper1 + 1, whatever the lower bound; written so that upper1 + 1 cannot overflow.
    if (index < 0 || (index > array->upper1 && index - 1 != array->upper1)) {
        return stopRun(interp, "Subscript out of range in INSERT");
    }
    const Value v = valueOf(interp, stmt.value);
    array = findArrayCached(interp.arrays, stmt.handle, stmt.name);
    if (array == nullptr) return stopRun(interp, "Array not found: " + stmt.name);
    if (!kindMatches(*array, v)) return stopRun(interp, "Type mismatch in INSERT");
    if (insertElement(*array, index, v.text, v.number) != ArrayStatus::Ok) {
        return stopWith(interp, ArrayStatus::OutOfMemory, stmt.name);
    }
    return false;
}

// Two checks with the same text: the first (index outside 0 ... upper1) stops the run; the second (an empty
// array, or an index below a positive lower bound) only reports.
bool deleteAt(Interpreter& interp, ArrayOpRecord& stmt) {
    const int64_t index = floorToInt64(valueOf(interp, stmt.index).number);
    ArrayObject* array = findArrayCached(interp.arrays, stmt.handle, stmt.name);
    if (array == nullptr) return stopRun(interp, "Array not found: " + stmt.name);
    if (index < 0 || index > array->upper1) return stopRun(interp, "Subscript out of range in DELETE");
    switch (removeElement(*array, index)) {
        case RemoveResult::Removed:
            break;
        case RemoveResult::EmptyArray:
            printLine(interp.report, "Cannot delete from empty array");
            break;
        case RemoveResult::OutOfRange:
            printLine(interp.report, "Subscript out of range in DELETE");
            break;
    }
    return false;
}

// SORT name [, from, to [, column]]: from > to sorts the rows to ... from in descending order.
bool sortArray(Interpreter& interp, ArrayOpRecord& stmt) {
    int64_t first = 0;
    int64_t last = 0;
    bool descending = false;
    bool hasColumn = false;
    int64_t column = 0;
    if (stmt.hasRange) {
        const int64_t from = floorToInt64(valueOf(interp, stmt.from).number);
        const int64_t to = floorToInt64(valueOf(interp, stmt.to).number);
        if (stmt.column) {
            hasColumn = true;
            column = floorToInt64(valueOf(interp, stmt.column).number);
        }
        first = std::min(from, to);
        last = std::max(from, to);
        descending = from > to;
    }
    ArrayObject* array = findArrayCached(interp.arrays, stmt.handle, stmt.name);
    if (array == nullptr) return stopRun(interp, "Array not found: " + stmt.name);
    if (!stmt.hasRange) {
        if (array->upper1 < array->lower1) return false;
        first = array->lower1;
        last = array->upper1;
    }
    if (!hasColumn) column = array->lower2;
    if (first < array->lower1 || last > array->upper1) return stopRun(interp, "Subscript out of range in SORT: " + stmt.name);
    if (array->dims == 2 && (column < array->lower2 || column > array->upper2)) {
        return stopRun(interp, "Column out of range in SORT: " + stmt.name);
    }
    sortRows(*array, first, last, descending, column);
    return false;
}

}  // namespace

bool executeDim(Interpreter& interp, DimArraysRecord& stmt) {
    for (DimItemRecord& item : stmt.items) {
        if (dimItem(interp, item)) return true;
    }
    return false;
}

bool executeRedim(Interpreter& interp, const RedimRecord& stmt) {
    BoundReader bound{interp};
    const int64_t upper1 = bound(stmt.upper1, 0);
    const int64_t upper2 = bound(stmt.upper2, 0);
    const int64_t dims = stmt.upper2 ? 2 : 1;
    if (bound.sawNaN) return stopWith(interp, dims == 2 ? ArrayStatus::Invalid2DBounds : ArrayStatus::InvalidBounds, stmt.name);
    const ArrayStatus status = redimArray(interp.arrays, stmt.name, stmt.preserve, dims, upper1, upper2);
    return status == ArrayStatus::Ok ? false : stopWith(interp, status, stmt.name);
}

bool executeErase(Interpreter& interp, const EraseRecord& stmt) {
    for (const std::string& name : stmt.names) {
        if (!eraseArray(interp.arrays, name)) printLine(interp.report, "Array not dimensioned in ERASE: " + name);
    }
    return false;
}

bool executeArrayOperation(Interpreter& interp, ArrayOpRecord& stmt) {
    ArrayObject* array = findArrayCached(interp.arrays, stmt.handle, stmt.name);
    if (array == nullptr) return stopRun(interp, "Array not found: " + stmt.name);
    if (stmt.op != ArrayOp::Sort && array->dims != 1) {
        return stopRun(interp, "Operation only supports 1D arrays: " + stmt.name);
    }
    switch (stmt.op) {
        case ArrayOp::Push:
            return pushElement(interp, stmt);
        case ArrayOp::Pop:
            return popElement(interp, stmt, *array);
        case ArrayOp::Insert:
            return insertAt(interp, stmt);
        case ArrayOp::Delete:
            return deleteAt(interp, stmt);
        case ArrayOp::Sort:
            return sortArray(interp, stmt);
        case ArrayOp::Reverse:
            reverseElements(*array);
            return false;
    }
    return false;
}

// The pieces are counted first, so that the size check of the destination comes before any text is copied.
bool executeSplit(Interpreter& interp, SplitRecord& stmt) {
    const Value text = valueOf(interp, stmt.text);
    const Value delimiter = valueOf(interp, stmt.delimiter);
    if (!text.isString() || !delimiter.isString()) {
        return stopRun(interp, "Type mismatch: SPLIT expects string arguments");
    }
    if (stmt.destination.empty() || stmt.destination.back() != '$') {
        return stopRun(interp, "Expected destination string array in SPLIT: " + stmt.destination);
    }
    const std::string& s = text.text;
    const std::string& d = delimiter.text;
    std::size_t pieces = 0;
    if (!s.empty() && d.empty()) {
        pieces = s.size();
    } else if (!s.empty()) {
        pieces = 1;
        for (std::size_t at = s.find(d); at != std::string::npos; at = s.find(d, at + d.size())) ++pieces;
    }
    const ArrayShape shape{1, 0, static_cast<int64_t>(pieces) - 1, 0, 0};
    if (const ArrayStatus status = dimArray(interp.arrays, stmt.destination, shape); status != ArrayStatus::Ok) {
        return stopWith(interp, status, stmt.destination);
    }
    ArrayObject& array = *findArrayCached(interp.arrays, stmt.handle, stmt.destination);
    if (d.empty()) {
        for (std::size_t k = 0; k < pieces; ++k) array.strings[k] = std::string(1, s[k]);
        return false;
    }
    std::size_t start = 0;
    for (std::size_t k = 0; k < pieces; ++k) {
        const std::size_t at = k + 1 < pieces ? s.find(d, start) : s.size();
        array.strings[k] = s.substr(start, at - start);
        start = at + d.size();
    }
    return false;
}

}  // namespace tarnwick
