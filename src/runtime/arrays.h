// Named arrays of one or two dimensions and the one registry that holds every array of a run: creation,
// resizing, erasing, element addressing and the list operations (insert, remove, sort, reverse).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/integer_conversions.h"

namespace tarnwick {

// Element storage of one array is capped at this many bytes (8 per number, one std::string per text element,
// not counting the characters). A DIM or REDIM beyond it, or with bounds so far apart that the element count
// does not even fit a 64-bit integer, is refused with "Out of memory for array: " instead of taking the
// process down; the same message answers an allocation the system refuses.
inline constexpr std::size_t kMaxArrayBytes = std::size_t{1} << 30;

struct ArrayObject {
    std::string name;  // as written, trimmed, letter case kept
    bool isString = false;  // the name ends in "$"; fixed at creation
    int64_t dims = 1;
    int64_t lower1 = 0;
    int64_t upper1 = -1;
    // Both 0 for a one-dimensional array.
    int64_t lower2 = 0;
    int64_t upper2 = 0;
    // Row-major; only the vector of the array's element type is used.
    std::vector<double> numbers;
    std::vector<std::string> strings;
};

// The rows (0 for an empty one-dimensional array), the columns (1 for one dimension) and their product.
int64_t rowCount(const ArrayObject& array);
inline int64_t columnCount(const ArrayObject& array) {
    if (array.dims != 2 || array.upper2 < array.lower2) return 1;
    return static_cast<int64_t>(static_cast<uint64_t>(array.upper2) - static_cast<uint64_t>(array.lower2) + 1);
}
int64_t elementCount(const ArrayObject& array);

// The storage position of element (i) or (i, j) (j is ignored for one dimension); false when a subscript is
// outside its bounds. Inline: every element read and store of a loop takes it.
inline bool elementOffset(const ArrayObject& array, int64_t i, int64_t j, std::size_t& offset) {
    if (i < array.lower1 || i > array.upper1) return false;
    uint64_t position = static_cast<uint64_t>(i) - static_cast<uint64_t>(array.lower1);
    if (array.dims == 2) {
        if (j < array.lower2 || j > array.upper2) return false;
        position = position * static_cast<uint64_t>(columnCount(array)) +
                   (static_cast<uint64_t>(j) - static_cast<uint64_t>(array.lower2));
    }
    const std::size_t stored = array.isString ? array.strings.size() : array.numbers.size();
    if (position >= stored) return false;
    offset = static_cast<std::size_t>(position);
    return true;
}

// Every array of the run in creation order. Each array lives in its own allocation, so an ArrayObject found
// by a look-up stays where it is while other arrays are created or erased.
//
// Names are looked up in O(1): every folded name (trimmed, lower-cased) met at run time gets a handle, a small
// integer that stays bound to that name for the registry's whole life, across ERASE, re-DIM and CLEAR. An
// expression node or statement resolves its array name to a handle once and then reaches the array by index.
struct ArrayRegistry {
    std::vector<std::unique_ptr<ArrayObject>> entries;
    std::unordered_map<std::string, int32_t> handleOfName;
    std::vector<ArrayObject*> arrayOfHandle;  // nullptr while no array has that name
};

// The name as arrays compare it: blanks around it removed, ASCII letters lower-cased ("a" and "a$" differ).
std::string foldArrayName(std::string_view name);

// The handle of a name (created on first use; the array need not exist).
int32_t arrayHandle(ArrayRegistry& registry, std::string_view name);
// The array a handle names now, or nullptr; an unknown handle gives nullptr.
inline ArrayObject* arrayAt(const ArrayRegistry& registry, int32_t handle) {
    if (handle < 0 || static_cast<std::size_t>(handle) >= registry.arrayOfHandle.size()) return nullptr;
    return registry.arrayOfHandle[static_cast<std::size_t>(handle)];
}
// The array of that name (case-insensitive), or nullptr.
ArrayObject* findArray(ArrayRegistry& registry, std::string_view name);
// The same through a handle cached by the caller (negative until the first look-up fills it).
inline ArrayObject* findArrayCached(ArrayRegistry& registry, int32_t& handle, std::string_view name) {
    if (handle < 0) handle = arrayHandle(registry, name);
    return arrayAt(registry, handle);
}

// The number stored at a(i) or t(i, j) of the numeric array the cached handle names, the subscripts as computed
// (floored here); nullptr when there is no such array, it holds texts, it has another number of dimensions than
// the `given` subscripts, or a subscript is out of its bounds. The read and the store of an element on plain
// numbers both go through it, so it is inline.
[[gnu::always_inline]] inline double* numberAt(ArrayRegistry& registry, int32_t& handle, std::string_view name,
                                               int64_t given, double i, double j) {
    ArrayObject* array = findArrayCached(registry, handle, name);
    if (array == nullptr || array->isString || array->dims != given) return nullptr;
    std::size_t offset = 0;
    if (!elementOffset(*array, floorToInt64(i), given == 2 ? floorToInt64(j) : 0, offset)) return nullptr;
    return &array->numbers[offset];
}

// Why an array operation refused; each has the message printed before the array's name.
enum class ArrayStatus {
    Ok,
    InvalidBounds,          // "Invalid array bounds for "
    Invalid2DBounds,        // "Invalid 2D array bounds for "
    NegativeSize,           // "Illegal function call (negative array size): "
    CannotChangeDims,       // "Cannot change dimensions with REDIM PRESERVE: "
    InvalidPreserveBounds,  // "Invalid bounds in REDIM PRESERVE: "
    OutOfMemory,            // "Out of memory for array: "
};
std::string_view arrayStatusMessage(ArrayStatus status);

struct ArrayShape {
    int64_t dims = 1;
    int64_t lower1 = 0;
    int64_t upper1 = -1;
    int64_t lower2 = 0;
    int64_t upper2 = 0;
};

// Creates the array, or rebuilds an existing one from scratch (same place in creation order), with every
// element fresh (0 or ""). A one-dimensional array may be empty (upper1 = lower1 - 1); a two-dimensional one
// has at least one row and one column. On failure nothing changes.
ArrayStatus dimArray(ArrayRegistry& registry, std::string_view name, const ArrayShape& shape);

// REDIM [PRESERVE] name(upper1 [, upper2]): the lower bounds are kept (0 for a new array). With PRESERVE the
// elements whose subscripts exist in both shapes keep their values (the top-left block of a table).
ArrayStatus redimArray(ArrayRegistry& registry, std::string_view name, bool preserve, int64_t dims,
                       int64_t upper1, int64_t upper2);

// Removes the array (later ones keep their order); false when there is none of that name.
bool eraseArray(ArrayRegistry& registry, std::string_view name);

// CLEAR: no arrays any more. Handles stay bound to their names.
void clearArrays(ArrayRegistry& registry);

// Places one element before subscript `index` (clamped to the ends) of a one-dimensional array; upper1 grows
// by one. A two-dimensional array is left alone. OutOfMemory when the array cannot grow.
ArrayStatus insertElement(ArrayObject& array, int64_t index, std::string text, double number);

enum class RemoveResult {
    Removed,
    EmptyArray,  // "Cannot delete from empty array"
    OutOfRange,  // "Subscript out of range in DELETE"
};
// Removes element `index` of a one-dimensional array; later elements move down and upper1 falls by one.
RemoveResult removeElement(ArrayObject& array, int64_t index);

// Puts the elements of a one-dimensional array in reverse order.
void reverseElements(ArrayObject& array);

// Sorts rows firstRow ... lastRow (within the array's bounds) by the key in `column` (ignored for one
// dimension), moving whole rows. The result is exactly that of a full bubble sort that swaps only strictly
// out-of-order neighbours: equal keys keep their order, and a NaN key never swaps, so no row crosses it.
// Texts compare byte by byte, a shorter text first when it begins the longer one.
void sortRows(ArrayObject& array, int64_t firstRow, int64_t lastRow, bool descending, int64_t column);

// SWAP a(), b(): the arrays exchange their elements, dimensions and bounds; names stay.
void swapArrayContents(ArrayObject& first, ArrayObject& second);

}  // namespace tarnwick
