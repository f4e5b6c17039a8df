// Argument reading, operand look-up and result building shared by the matrix functions.
#include "eval/matrix_operands.h"

#include <algorithm>
#include <new>
#include <utility>

#include "runtime/reporter.h"
#include "exec/exec_support.h"
#include "exec/interpreter.h"
#include "runtime/reporter.h"

namespace tarnwick {

// The first three arguments come already evaluated in `call.arg`, where a null entry means that
// argument is absent and gives `fallback`. Later arguments are evaluated here on each call.
double numberArgument(const CallContext& call, int index, double fallback) {
    if (index < 0 || index >= call.argCount) return fallback;
    if (index < 3) return call.arg[index] != nullptr ? call.arg[index]->number : fallback;
    return evaluateArgument(call, index).number;
}

int64_t integerArgument(const CallContext& call, int index, int64_t fallback) {
    if (index < 0 || index >= call.argCount) return fallback;
    // The range was checked just above, so the 0.0 fallback is never used. Flooring sends 2.9 to 2
    // and -0.5 to -1.
    return floorToInt64(numberArgument(call, index, 0.0));
}

// `operand` is filled in only on success. Its rows and columns come from the array's own
// dimensions, whatever its lower bounds.
bool findOperand(CallContext& call, std::string_view name, MatrixOperand& operand) {
    const ArrayObject* array = findArray(call.interp.arrays, name);
    if (array == nullptr || array->isString) return false;
    operand.array = array;
    operand.rows = static_cast<std::size_t>(rowCount(*array));
    operand.columns = static_cast<std::size_t>(columnCount(*array));
    return true;
}

bool findMatrix(CallContext& call, std::string_view name, MatrixOperand& operand) {
    // The short-circuit matters because `isVector` dereferences `operand.array`, which is set only
    // when `findOperand` succeeds.
    return findOperand(call, name, operand) && !operand.isVector();
}

bool namesTextArray(std::string_view name) {
    // Trailing blanks are skipped, so "a$  " counts as a text name. An empty or all-blank name
    // gives npos and so false.
    const std::size_t last = name.find_last_not_of(' ');
    return last != std::string_view::npos && name[last] == '$';
}

Value matrixFailure(CallContext& call, std::string_view message) {
    printLine(call.interp.report, message);
    return Value{};
}

namespace {

// The message of a result that cannot be created: the function's own, or that of arrays.
void reportNotCreated(CallContext& call, std::string_view name, std::string_view failure) {
    // A message supplied by the calling function takes precedence over the generic out-of-memory
    // line.
    if (!failure.empty()) {
        printLine(call.interp.report, failure);
        return;
    }
    printLine(call.interp.report, std::string(arrayStatusMessage(ArrayStatus::OutOfMemory)) + std::string(name));
}

}  // namespace

bool makeBuffer(CallContext& call, std::string_view name, std::size_t rows, std::size_t columns,
                std::vector<double>& buffer, std::string_view failure) {
    constexpr std::size_t kMaxElements = kMaxArrayBytes / sizeof(double);
    // Dividing rather than multiplying keeps rows * columns from wrapping. Any rows with zero
    // columns passes and gives an empty buffer.
    if (columns != 0 && rows > kMaxElements / columns) {
        reportNotCreated(call, name, failure);
        return false;
    }
    try {
        // `assign` zero-fills the buffer and may throw `bad_alloc`, which is turned into the
        // printed failure.
        buffer.assign(rows * columns, 0.0);
    } catch (const std::bad_alloc&) {
        reportNotCreated(call, name, failure);
        return false;
    }
    return true;
}

bool copyElements(CallContext& call, std::string_view name, const MatrixOperand& operand,
                  std::vector<double>& buffer) {
    if (!makeBuffer(call, name, operand.rows, operand.columns, buffer)) return false;
    // `makeBuffer` sized the buffer to exactly `operand.count()`, so the copy fills it completely.
    std::copy(operand.data(), operand.data() + operand.count(), buffer.begin());
    return true;
}

namespace {

bool storeShaped(CallContext& call, std::string_view name, const ArrayShape& shape, std::vector<double>& values,
                 std::string_view failure) {
    const ArrayStatus status = dimArray(call.interp.arrays, name, shape);
    // The array is looked up only when `dimArray` reports Ok. Any other status takes the same
    // not-created path.
    ArrayObject* array = status == ArrayStatus::Ok ? findArray(call.interp.arrays, name) : nullptr;
    if (array == nullptr) {
        reportNotCreated(call, name, failure);
        return false;
    }
    // The fresh zeros dimArray made are exactly as many as the computed values, which take their place.
    array->numbers.swap(values);
    return true;
}

}  // namespace

bool storeMatrix(CallContext& call, std::string_view name, std::size_t rows, std::size_t columns,
                 std::vector<double>& values, std::string_view failure) {
    // The bounds are 0-based, so a 3 x 4 result gets rows 0..2 and columns 0..3.
    const ArrayShape shape{2, 0, static_cast<int64_t>(rows) - 1, 0, static_cast<int64_t>(columns) - 1};
    return storeShaped(call, name, shape, values, failure);
}

bool storeVector(CallContext& call, std::string_view name, std::vector<double>& values, std::string_view failure) {
    // The vector's length is the buffer's size, and its second pair of bounds stays 0..0.
    const ArrayShape shape{1, 0, static_cast<int64_t>(values.size()) - 1, 0, 0};
    return storeShaped(call, name, shape, values, failure);
}

}  // namespace tarnwick
