// Records at run time: DIM ... AS (records, arrays of records, primitive types), whole-record assignment, and
// records passed to procedure parameters. Field reads and writes need nothing here: p.x is the variable "p.x"
// and pts(i).x the element i of the array "pts.x".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "exec/interpreter.h"
#include "exec/statement_records.h"

namespace tarnwick {

bool executeDimType(Interpreter& interp, DimTypeRecord& stmt);

// name = s, name op s (a compound operator `op`, empty for "=") where name (variable id `target`) is a record of
// type `targetType`: s must be a bare variable (`source` its id, -1 when the value is anything else) naming a
// record of the same type; every field is copied, not shared. Returns the statement's result.
bool assignRecord(Interpreter& interp, std::string_view op, const std::string& name, int source, int target,
                  const std::string& targetType);

// SWAP a, b as the statement names them, where a (variable id `first`) or b (`second`) is a record: both must
// be records of the same type, and they exchange every field's stored text. Returns the statement's result.
bool swapRecords(Interpreter& interp, const std::string& firstName, const std::string& secondName, int first,
                 int second);

// A procedure argument that names a record variable (records travel by name) makes parameter `paramId` a record
// of the same type, and the call of frame `frameIndex` takes over each of its fields with a copy of the
// argument's field. False when the argument is no record.
bool passRecordArgument(Interpreter& interp, int64_t frameIndex, int paramId, const Value& argument);

}  // namespace tarnwick
