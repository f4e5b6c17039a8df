// READ and RESTORE over the DATA values. READ stores the value's text form without a type check: a text item
// read into a numeric variable is kept as that text (and reads as its number).
#include "exec/data_statements.h"

#include <string>

#include "eval/evaluator.h"
#include "exec/exec_support.h"
#include "runtime/arrays.h"

namespace tarnwick {

namespace {

// An element target: one index addresses the first dimension only (position index - lower1, also in a table);
// two address a table row-major.
bool readIntoElement(Interpreter& interp, ReadTargetRecord& target, const Value& value) {
    ArrayObject* array = findArrayCached(interp.arrays, target.arrayHandle, target.name);
    if (!array) return stopRun(interp, "Runtime error: Undefined array in READ: " + target.name);
    const int64_t i = floorToInt64(valueOf(interp, target.index1).number);
    int64_t position = 0;
    if (!target.index2) {
        if (i < array->lower1 || i > array->upper1) {
            return stopRun(interp, "Runtime error: Subscript out of range in READ: " + target.name);
        }
        position = i - array->lower1;
    } else {
        if (array->dims < 2) return stopRun(interp, "Runtime error: Array is not 2D in READ: " + target.name);
        const int64_t j = floorToInt64(valueOf(interp, target.index2).number);
        if (i < array->lower1 || i > array->upper1 || j < array->lower2 || j > array->upper2) {
            return stopRun(interp, "Runtime error: Subscript out of range in READ: " + target.name);
        }
        position = (i - array->lower1) * columnCount(*array) + (j - array->lower2);
    }
    // A numeric array takes the value's number (0 for a text); a string array its text form.
    if (array->isString) {
        array->strings[static_cast<size_t>(position)] = valueToText(interp.report, value);
    } else {
        array->numbers[static_cast<size_t>(position)] = value.isString() ? 0.0 : value.number;
    }
    return false;
}

// The DATA-label table maps a label to the number of items before it, as decimal text.
int64_t dataPositionOf(const Interpreter& interp, const std::string& label) {
    const std::string* count = interp.dataLabelTable.find(label);
    if (!count) return kDataLabelUnknown;
    const double n = parseNumber(*count);
    return n >= 0.0 ? truncateToInt64(n) : kDataLabelUnknown;
}

}  // namespace

void evaluateDataItems(Interpreter& interp) {
    interp.dataValues.clear();
    interp.dataValues.reserve(interp.dataItems.size());
    interp.dataPointer = 0;
    // No variable has a value yet, so a name in an item gives the value of a variable never set. An item whose
    // evaluation reports an error keeps whatever value the evaluator produced, and the run still starts.
    for (std::unique_ptr<ExprNode>& item : interp.dataItems) {
        interp.dataValues.push_back(evaluate(interp, item.get()));
        item.reset();
    }
    interp.dataItems.clear();
}

bool executeRead(Interpreter& interp, ReadRecord& stmt) {
    for (ReadTargetRecord& target : stmt.targets) {
        // Targets before the one that finds no value keep what they read.
        if (interp.dataPointer < 0 || interp.dataPointer >= static_cast<int64_t>(interp.dataValues.size())) {
            return stopRun(interp, "Runtime error: Out of DATA");
        }
        const Value& value = interp.dataValues[static_cast<size_t>(interp.dataPointer++)];
        if (target.index1) {
            if (readIntoElement(interp, target, value)) return true;
        } else {
            storeValue(interp.variables, interp.report, target.variableId, value);
        }
    }
    return false;
}

bool executeRestore(Interpreter& interp, RestoreRecord& stmt) {
    if (stmt.label.empty()) {
        interp.dataPointer = 0;
        return false;
    }
    // The DATA-label table is complete before the run starts, so the label is looked up once.
    if (stmt.position == kDataLabelUnresolved) stmt.position = dataPositionOf(interp, stmt.label);
    if (stmt.position == kDataLabelUnknown) {
        return stopRun(interp, "Runtime error: Undefined DATA label in RESTORE: " + stmt.label);
    }
    interp.dataPointer = stmt.position;
    return false;
}

}  // namespace tarnwick
