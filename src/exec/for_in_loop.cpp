// FOR ... IN over a one-dimensional array. The number of iterations is fixed at entry; the array is reached
// through its registry handle at every NEXT, so the body may change elements and see them.
#include "exec/for_in_loop.h"

#include "exec/exec_support.h"
#include "runtime/arrays.h"

namespace tarnwick {

namespace {

void storeElementInVariable(Interpreter& interp, const ArrayObject& array, std::size_t position, int variable) {
    if (array.isString) {
        storeText(interp.variables, variable, array.strings[position]);
    } else {
        storeNumber(interp.variables, variable, array.numbers[position]);
    }
}

}  // namespace

bool enterArrayLoop(Interpreter& interp, ForInRecord& record, ForEntry& entry) {
    int32_t handle = -1;
    const ArrayObject* array = findArrayCached(interp.arrays, handle, record.arrayName);
    if (!array) return !stopRun(interp, "Array not dimensioned in FOR IN: " + record.arrayName);
    if (array->dims != 1) return !stopRun(interp, "FOR IN only supports 1D arrays: " + record.arrayName);
    const int variable = resolveVariable(interp, record.variableId, record.variable);
    if (isStringVariable(interp.variables, variable) != array->isString) {
        return !stopRun(interp, "Type mismatch in FOR IN: " + record.variable + " and " + record.arrayName);
    }
    if (array->upper1 < array->lower1) {
        interp.programCounter = record.loopEndIndex + 1;
        return false;
    }
    storeElementInVariable(interp, *array, 0, variable);
    entry.variableId = variable;
    entry.isArrayLoop = true;
    entry.arrayHandle = handle;
    entry.elementPosition = 0;
    entry.limit = static_cast<double>(rowCount(*array) - 1);
    entry.bodyStart = interp.programCounter + 1;
    return true;
}

// A position that no longer exists (the body erased the array or made it shorter) leaves the variable as it
// is and the body runs again, so the loop keeps the number of iterations it was entered with.
bool advanceArrayLoop(Interpreter& interp, ForEntry& entry) {
    ++entry.elementPosition;
    if (static_cast<double>(entry.elementPosition) > entry.limit) return false;
    const ArrayObject* array = arrayAt(interp.arrays, entry.arrayHandle);
    if (array && array->dims == 1 && entry.elementPosition < rowCount(*array)) {
        storeElementInVariable(interp, *array, static_cast<std::size_t>(entry.elementPosition), entry.variableId);
    }
    return true;
}

}  // namespace tarnwick
