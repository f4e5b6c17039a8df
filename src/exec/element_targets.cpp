// Array elements as statement targets. Each record caches the registry handle of its array name, so an
// element store is an index into the registry, not a name look-up. Subscript expressions may call FUNCTIONs
// that erase or rebuild the array, so the array is looked up again (by handle) after they are evaluated.
#include "exec/element_targets.h"

#include "exec/exec_support.h"
#include "runtime/arrays.h"

namespace tarnwick {

namespace {

// A boolean subscript counts by its number.
int64_t subscript(Interpreter& interp, const ExprCode* index) { return floorToInt64(valueOf(interp, index).number); }

// The array of a plain or compound store with `given` subscripts; nullptr after the stop message.
ArrayObject* storeTarget(Interpreter& interp, int nameId, int32_t& handle, int64_t given) {
    ArrayObject* array = findArrayCached(interp.arrays, handle, nameOf(interp, nameId));
    if (array == nullptr) {
        stopRun(interp, "Subscripted variable not dimensioned: " + nameOf(interp, nameId));
    } else if (array->dims != given) {
        stopRun(interp, "Wrong number of dimensions for array: " + nameOf(interp, nameId));
        return nullptr;
    }
    return array;
}

// One side of an element SWAP: an element of a one-dimensional array of the statement's type.
struct SwapSide {
    int32_t& handle;
    int variableId;
    const ExprCode* index;
    int64_t i = 0;
    ArrayObject* array = nullptr;
    std::size_t offset = 0;
};

bool locate(Interpreter& interp, SwapSide& side, bool isString) {
    if (!side.index) return true;
    side.array = findArrayCached(interp.arrays, side.handle, nameOf(interp, side.variableId));
    return side.array != nullptr && side.array->dims == 1 && side.array->isString == isString &&
           elementOffset(*side.array, side.i, 0, side.offset);
}

std::string textOf(const Interpreter& interp, const SwapSide& side) {
    return side.array ? side.array->strings[side.offset] : variableText(interp.variables, side.variableId);
}

double numberOf(const Interpreter& interp, const SwapSide& side) {
    return side.array ? side.array->numbers[side.offset] : storedNumber(interp, side.variableId);
}

void putText(Interpreter& interp, const SwapSide& side, std::string text) {
    if (side.array) {
        side.array->strings[side.offset] = std::move(text);
    } else {
        storeText(interp.variables, side.variableId, std::move(text));
    }
}

void putNumber(Interpreter& interp, const SwapSide& side, double x) {
    if (side.array) {
        side.array->numbers[side.offset] = x;
    } else {
        storeNumber(interp.variables, side.variableId, x);
    }
}

// The array and offset of the element a store writes, its subscripts evaluated; nullptr after the stop message.
ArrayObject* elementToStore(Interpreter& interp, int nameId, int32_t& handle, const ExprCode* index1,
                            const ExprCode* index2, std::size_t& offset) {
    const int64_t given = index2 ? 2 : 1;
    if (!storeTarget(interp, nameId, handle, given)) return nullptr;
    const int64_t i = subscript(interp, index1);
    const int64_t j = index2 ? subscript(interp, index2) : 0;
    ArrayObject* array = storeTarget(interp, nameId, handle, given);
    if (!array) return nullptr;
    if (!elementOffset(*array, i, j, offset)) {
        stopRun(interp, "Subscript out of range: " + nameOf(interp, nameId));
        return nullptr;
    }
    return array;
}

}  // namespace

bool storeNumberInElement(Interpreter& interp, int nameId, int32_t& handle, const ExprCode* index1,
                          const ExprCode* index2, double x) {
    std::size_t offset = 0;
    ArrayObject* array = elementToStore(interp, nameId, handle, index1, index2, offset);
    if (!array) return true;
    if (array->isString) return stopRun(interp, "Type mismatch: " + nameOf(interp, nameId));
    array->numbers[offset] = x;
    return false;
}

bool storeElement(Interpreter& interp, int nameId, int32_t& handle, const ExprCode* index1,
                  const ExprCode* index2, const Value& v) {
    std::size_t offset = 0;
    ArrayObject* array = elementToStore(interp, nameId, handle, index1, index2, offset);
    if (!array) return true;
    if (array->isString != v.isString()) return stopRun(interp, "Type mismatch: " + nameOf(interp, nameId));
    if (array->isString) {
        array->strings[offset] = v.text;
    } else {
        // Only the number is kept: a boolean as 1 or 0, a rational as its quotient, a complex by its real part.
        array->numbers[offset] = v.number;
    }
    return false;
}

bool readElementForCompound(Interpreter& interp, int nameId, int32_t& handle, const ExprCode* index1,
                            const ExprCode* index2, Value& current) {
    const ArrayObject* array = findArrayCached(interp.arrays, handle, nameOf(interp, nameId));
    if (!array) return !stopRun(interp, "Array not dimensioned: " + nameOf(interp, nameId));
    const bool twoDimensions = array->dims == 2;
    const int64_t i = subscript(interp, index1);
    const int64_t given = twoDimensions && index2 ? subscript(interp, index2) : 0;
    array = findArrayCached(interp.arrays, handle, nameOf(interp, nameId));
    if (!array) return !stopRun(interp, "Array not dimensioned: " + nameOf(interp, nameId));
    const int64_t j = twoDimensions && index2 ? given : array->lower2;
    std::size_t offset = 0;
    if (!elementOffset(*array, i, j, offset)) return !stopRun(interp, "Subscript out of range: " + nameOf(interp, nameId));
    current = array->isString ? Value::fromText(array->strings[offset]) : Value::fromNumber(array->numbers[offset]);
    return true;
}

bool incrementElement(Interpreter& interp, IncrementRecord& record, double d) {
    const ArrayObject* array = findArrayCached(interp.arrays, record.arrayHandle, nameOf(interp, record.variableId));
    if (!array || array->isString) return stopRun(interp, "Invalid array in INC/DEC");
    const bool twoDimensions = array->dims == 2;
    const int64_t i = subscript(interp, record.index1);
    const int64_t given = twoDimensions && record.index2 ? subscript(interp, record.index2) : 0;
    ArrayObject* target = findArrayCached(interp.arrays, record.arrayHandle, nameOf(interp, record.variableId));
    if (!target || target->isString) return stopRun(interp, "Invalid array in INC/DEC");
    const int64_t j = twoDimensions && record.index2 ? given : target->lower2;
    std::size_t offset = 0;
    if (!elementOffset(*target, i, j, offset))
        return stopRun(interp, "Subscript out of range in INC/DEC: " + nameOf(interp, record.variableId));
    target->numbers[offset] += d;
    return false;
}

bool swapWithArrays(Interpreter& interp, SwapRecord& record, bool isString, bool& result) {
    SwapSide first{record.first.arrayHandle, record.first.variableId, record.first.index};
    SwapSide second{record.second.arrayHandle, record.second.variableId, record.second.index};
    ArrayObject* wholeFirst =
        first.index ? nullptr : findArrayCached(interp.arrays, first.handle, nameOf(interp, first.variableId));
    ArrayObject* wholeSecond =
        second.index ? nullptr : findArrayCached(interp.arrays, second.handle, nameOf(interp, second.variableId));
    if (wholeFirst && wholeSecond) {
        // The arrays' element kinds follow their names; a name typed string by DIM AS STRING may still be a
        // numeric array, and exchanging storage of different kinds would break both arrays.
        if (wholeFirst->isString != wholeSecond->isString) {
            result = stopRun(interp, "Type mismatch in SWAP: " + nameOf(interp, first.variableId) + ", " +
                                     nameOf(interp, second.variableId));
        } else {
            swapArrayContents(*wholeFirst, *wholeSecond);
            result = false;
        }
        return true;
    }
    if (wholeFirst || wholeSecond) {
        result = stopRun(interp, "Cannot SWAP whole array with scalar variable");
        return true;
    }
    if (!first.index && !second.index) return false;

    if (first.index) first.i = subscript(interp, first.index);
    if (second.index) second.i = subscript(interp, second.index);
    // Only one subscript can be written, so an element of a table cannot be named: reported as out of range.
    for (SwapSide* side : {&first, &second}) {
        if (!locate(interp, *side, isString)) {
            result = stopRun(interp, "Subscript out of range in SWAP: " + nameOf(interp, side->variableId));
            return true;
        }
    }
    if (isString) {
        std::string a = textOf(interp, first);
        std::string b = textOf(interp, second);
        putText(interp, first, std::move(b));
        putText(interp, second, std::move(a));
    } else {
        const double a = numberOf(interp, first);
        const double b = numberOf(interp, second);
        putNumber(interp, first, b);
        putNumber(interp, second, a);
    }
    result = false;
    return true;
}

}  // namespace tarnwick
