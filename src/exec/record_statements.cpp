// DIM ... AS, whole-record assignment and record arguments. A record variable r of type T is the record-instance
// entry r -> T and one ordinary variable "r.field" per field of T; an array of records is one array per field.
#include "exec/record_statements.h"

#include <string>
#include <vector>

#include "exec/array_statements.h"
#include "exec/exec_support.h"
#include "exec/procedure_calls.h"
#include "runtime/arrays.h"
#include "runtime/record_types.h"
#include "runtime/text_folding.h"

namespace tarnwick {

namespace {

void storeFieldDefault(Interpreter& interp, int id, const RecordField& field) {
    if (field.isString) {
        storeText(interp.variables, id, fieldDefaultText(field));
    } else {
        storeNumber(interp.variables, id, 0.0);
    }
}

// DIM name AS STRING marks the name string-typed (in every letter case) and empties it; any other primitive
// word sets the variable to 0 and leaves an earlier string marker in place.
bool dimPrimitive(Interpreter& interp, DimTypeRecord& stmt) {
    const int id = resolveVariable(interp, stmt.variableId, stmt.name);
    if (std::string_view(stmt.typeName).substr(kPrimitiveTypePrefix.size()) == "string") {
        markStringVariable(interp.variables, stmt.name);
        storeText(interp.variables, id, {});
    } else {
        storeText(interp.variables, id, "0");
    }
    return false;
}

// One one-dimensional array per field, created or rebuilt with every element fresh.
bool dimRecordArray(Interpreter& interp, const DimTypeRecord& stmt, const RecordType& type) {
    BoundReader bound{interp};
    ArrayShape shape;
    shape.lower1 = bound(stmt.lowerBound, 0);
    shape.upper1 = bound(stmt.upperBound, 0);
    for (const RecordField& field : type.fields) {
        const std::string arrayName = stmt.name + "." + field.name;
        const ArrayStatus status = bound.sawNaN ? ArrayStatus::InvalidBounds : dimArray(interp.arrays, arrayName, shape);
        if (status != ArrayStatus::Ok) return stopRun(interp, std::string(arrayStatusMessage(status)) + arrayName);
    }
    return false;
}

}  // namespace

bool executeDimType(Interpreter& interp, DimTypeRecord& stmt) {
    if (stmt.typeName.starts_with(kPrimitiveTypePrefix)) return dimPrimitive(interp, stmt);
    // The type table does not change while the program runs, so the lookup is made once.
    if (stmt.typeIndex < 0) stmt.typeIndex = findType(interp.recordTypes, stmt.typeName);
    if (stmt.typeIndex < 0) return stopRun(interp, "Runtime error: Unknown TYPE: " + stmt.typeName);
    // Set directly: a DIM inside a procedure is not undone when the procedure returns.
    markRecordVariable(interp.variables, stmt.name, stmt.typeName);
    const RecordType& type = interp.recordTypes.types[static_cast<size_t>(stmt.typeIndex)];
    if (stmt.isArray) return dimRecordArray(interp, stmt, type);
    const int id = resolveVariable(interp, stmt.variableId, stmt.name);
    const std::vector<int>& fields = recordFieldIds(interp.recordTypes, interp.variables, id, stmt.typeIndex);
    for (size_t i = 0; i < fields.size(); ++i) storeFieldDefault(interp, fields[i], type.fields[i]);
    return false;
}

bool assignRecord(Interpreter& interp, std::string_view op, const std::string& name, int source, int target,
                  const std::string& targetType) {
    // A compound operator has no meaning for a whole record; taken as "=" it would quietly overwrite every field.
    if (!op.empty()) return stopRun(interp, "Runtime error: Cannot use " + std::string(op) + " on record " + name);
    if (source < 0) return stopRun(interp, "Runtime error: Expected variable of type " + targetType + " in assignment");
    // The right-hand side is never evaluated here: only the variable it names counts.
    const std::string* sourceType = recordTypeOf(interp.variables, source);
    if (!sourceType || *sourceType != targetType) {
        return stopRun(interp, "Runtime error: Type mismatch in struct assignment (" + targetType + " vs " +
                                   (sourceType ? *sourceType : std::string()) + ")");
    }
    const int typeIndex = findType(interp.recordTypes, targetType);
    if (typeIndex < 0) return stopRun(interp, "Runtime error: Unknown TYPE: " + targetType);
    // References into the cache stay valid while it grows.
    const std::vector<int>& to = recordFieldIds(interp.recordTypes, interp.variables, target, typeIndex);
    const std::vector<int>& from = recordFieldIds(interp.recordTypes, interp.variables, source, typeIndex);
    // The exact stored texts: rational and complex fields keep their exact form.
    for (size_t i = 0; i < to.size(); ++i) copyVariable(interp.variables, to[i], from[i]);
    return false;
}

bool swapRecords(Interpreter& interp, const std::string& firstName, const std::string& secondName, int first,
                 int second) {
    const std::string* firstType = recordTypeOf(interp.variables, first);
    const std::string* secondType = recordTypeOf(interp.variables, second);
    if (!firstType || !secondType || *firstType != *secondType) {
        return stopRun(interp, "Type mismatch in SWAP: " + firstName + ", " + secondName);
    }
    const int typeIndex = findType(interp.recordTypes, *firstType);
    if (typeIndex < 0) return stopRun(interp, "Runtime error: Unknown TYPE: " + *firstType);
    const std::vector<int>& a = recordFieldIds(interp.recordTypes, interp.variables, first, typeIndex);
    const std::vector<int>& b = recordFieldIds(interp.recordTypes, interp.variables, second, typeIndex);
    // The exact stored texts change places, as in a whole-record assignment.
    for (size_t i = 0; i < a.size(); ++i) {
        SavedSlot held = saveSlot(interp.variables, a[i]);
        copyVariable(interp.variables, a[i], b[i]);
        restoreSlot(interp.variables, b[i], std::move(held));
    }
    return false;
}

bool passRecordArgument(Interpreter& interp, int64_t frameIndex, int paramId, const Value& argument) {
    if (!argument.isString() || !hasRecordVariables(interp.variables)) return false;
    const std::string typeName = recordTypeOf(interp.variables, argument.text);
    if (typeName.empty()) return false;
    const int typeIndex = findType(interp.recordTypes, typeName);
    if (typeIndex < 0) return false;
    const int sourceId = variableId(interp.variables, argument.text);
    // Set directly and not restored: the parameter stays registered as a record after the call.
    markRecordVariable(interp.variables, variableName(interp.variables, paramId), typeName);
    const std::vector<int>& to = recordFieldIds(interp.recordTypes, interp.variables, paramId, typeIndex);
    const std::vector<int>& from = recordFieldIds(interp.recordTypes, interp.variables, sourceId, typeIndex);
    for (size_t i = 0; i < to.size(); ++i) saveAndCopy(interp, frameIndex, to[i], from[i]);
    return true;
}

}  // namespace tarnwick
