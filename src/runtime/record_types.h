// Record types declared by TYPE ... END TYPE: the type table, the lookup by name, and the variables that make
// up one record. A record has no storage block of its own: record r of type T is the set of ordinary variables
// "r.field", one per field of T (arrays "r.field" for an array of records).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tarnwick {

struct VariableStore;

// A TYPE keeps this many fields; further ones are parsed and dropped.
inline constexpr std::size_t kMaxRecordFields = 32;

struct RecordField {
    // As written; a field declared AS STRING gets a "$" appended when it has none, so that the variable
    // "r.field$" is a string variable by its name alone.
    std::string name;
    bool isString = false;
};

struct RecordType {
    std::string name;  // lower case
    std::vector<RecordField> fields;
};

struct RecordTypes {
    // Every complete TYPE in definition order; a type is added when its END TYPE is parsed.
    std::vector<RecordType> types;
    // Variable ids of the fields of one record variable of one type, found once per (variable, type) pair:
    // the key is the record variable's id in the high half and the type's index in the low half.
    std::unordered_map<uint64_t, std::vector<int>> fieldIds;
};

// The first type whose name equals `name` trimmed and lower-cased, or -1.
int findType(const RecordTypes& recordTypes, std::string_view name);

// The text a field holds after DIM: "" for a string field, "0" otherwise.
inline const char* fieldDefaultText(const RecordField& field) { return field.isString ? "" : "0"; }

// The variable ids of "record.field" for every field of the type, in field order. `recordId` is the id of the
// record variable itself (its name as written).
const std::vector<int>& recordFieldIds(RecordTypes& recordTypes, VariableStore& variables, int recordId,
                                       int typeIndex);

}  // namespace tarnwick
