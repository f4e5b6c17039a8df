// The array registry and the array operations. Bounds are 64-bit and come from scripts unchecked, so every
// difference of bounds is taken in unsigned arithmetic and checked against the storage cap before it is used.
#include "runtime/arrays.h"
#include "runtime/text_folding.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <utility>

namespace tarnwick {

namespace {

// Every array of a run passes through the registry: dimArray and redimArray check bounds and the
// element cap through shapeFits before touching storage, then build new vectors that are swapped
// in only once they exist, with the shape applied afterwards. Names fold to handles through
// arrayHandle, and the handle table and the owning entries list are kept in step, so erasing or
// clearing nulls a slot as its owner is dropped. Insert, remove and reverse work directly on the
// row-major vectors and move upper1 to match. Sorting splits the chosen rows at NaN keys, sorts
// each run stably, and moves whole rows through an index permutation.
constexpr int64_t kMinInt64 = std::numeric_limits<int64_t>::min();
constexpr int64_t kMaxInt64 = std::numeric_limits<int64_t>::max();

// With kMaxArrayBytes = 2^30, a numeric array may hold 2^27 elements; a text array may hold 2^30 /
// sizeof(std::string), which depends on the standard library.
uint64_t maxElements(bool isString) {
    return kMaxArrayBytes / (isString ? sizeof(std::string) : sizeof(double));
}

// hi - lo + 1 for hi >= lo, or 0 when that exceeds `limit` (also when it does not fit 64 bits).
uint64_t spanWithin(int64_t lo, int64_t hi, uint64_t limit) {
    // Unsigned subtraction wraps instead of overflowing. For lo = -2^63 and hi = 2^63 - 1 the
    // difference is 2^64 - 1, at least the limit, so the result is 0. For lo = 1 and hi = 10 the
    // difference is 9 and the span is 10. Every caller has already ensured hi >= lo.
    const uint64_t difference = static_cast<uint64_t>(hi) - static_cast<uint64_t>(lo);
    return difference >= limit ? 0 : difference + 1;
}

// The element count of a checked shape; false when it exceeds the storage cap.
bool shapeFits(const ArrayShape& shape, bool isString, std::size_t& count) {
    const uint64_t limit = maxElements(isString);
    // rows stays 0 for an empty one-dimensional array, which fits with a count of 0.
    uint64_t rows = 0;
    if (shape.upper1 >= shape.lower1) {
        rows = spanWithin(shape.lower1, shape.upper1, limit);
        if (rows == 0) return false;
    }
    uint64_t columns = 1;
    if (shape.dims == 2) {
        columns = spanWithin(shape.lower2, shape.upper2, limit);
        if (columns == 0) return false;
    }
    // Dividing avoids overflowing the product. With a limit of 2^27 and 2^13 columns, 2^14 rows
    // pass (exactly 2^27 elements), while 2^14 + 1 rows are refused.
    if (rows > limit / columns) return false;
    count = static_cast<std::size_t>(rows * columns);
    return true;
}

// A one-dimensional array may be empty (upper1 = lower1 - 1); lower1 itself must leave room for that.
bool validOneDimensional(int64_t lower1, int64_t upper1) {
    // lower1 - 1 would overflow at the minimum, so that lower bound is refused. With lower1 = 5,
    // upper1 = 4 is an empty array and upper1 = 3 is invalid.
    if (lower1 == kMinInt64) return false;
    return upper1 >= lower1 - 1;
}

bool endsInDollar(std::string_view name) { return !name.empty() && name.back() == '$'; }

// Fresh storage of `count` elements for the array's type, swapped in only once it exists.
ArrayStatus allocateFresh(ArrayObject& array, std::size_t count) {
    // Both vectors are built before either swap, so a bad_alloc from resize or assign leaves the
    // array's old storage and shape as they were.
    try {
        std::vector<double> numbers;
        std::vector<std::string> strings;
        if (array.isString) {
            strings.resize(count);
        } else {
            numbers.assign(count, 0.0);
        }
        array.numbers.swap(numbers);
        array.strings.swap(strings);
    } catch (const std::bad_alloc&) {
        return ArrayStatus::OutOfMemory;
    }
    return ArrayStatus::Ok;
}

// Runs only after the storage has been replaced. The second-dimension bounds are zeroed for one
// dimension, as ArrayObject expects.
void applyShape(ArrayObject& array, const ArrayShape& shape) {
    array.dims = shape.dims;
    array.lower1 = shape.lower1;
    array.upper1 = shape.upper1;
    array.lower2 = shape.dims == 2 ? shape.lower2 : 0;
    array.upper2 = shape.dims == 2 ? shape.upper2 : 0;
}

// REDIM PRESERVE of a table: the block of subscripts present in both shapes is copied to the same subscripts.
template <typename T>
void copyTopLeftBlock(std::vector<T>& from, int64_t fromColumns, std::vector<T>& to, int64_t toColumns,
                      int64_t rows, int64_t columns) {
    // Row r and column c count from the lower bounds shared by both shapes. For example, a 3x4
    // table resized to 2x5 copies rows 0..1 and columns 0..3, taking old offset r*4+c to new
    // offset r*5+c.
    for (int64_t r = 0; r < rows; ++r) {
        for (int64_t c = 0; c < columns; ++c) {
            to[static_cast<std::size_t>(r * toColumns + c)] = std::move(from[static_cast<std::size_t>(r * fromColumns + c)]);
        }
    }
}

ArrayStatus preserveResize(ArrayObject& array, const ArrayShape& shape) {
    std::size_t count = 0;
    if (!shapeFits(shape, array.isString, count)) return ArrayStatus::OutOfMemory;
    try {
        if (shape.dims == 1) {
            // Growing at the end keeps every old element at its subscript; the vector grows geometrically.
            if (array.isString) {
                array.strings.resize(count);
            } else {
                array.numbers.resize(count, 0.0);
            }
        } else {
            // redimArray keeps both lower bounds, so the common block starts at the top-left
            // corner. Its size is the smaller upper bound minus the old lower bound, plus one.
            const int64_t oldColumns = columnCount(array);
            const int64_t newColumns = shape.upper2 - shape.lower2 + 1;
            const int64_t rows = std::min(array.upper1, shape.upper1) - array.lower1 + 1;
            const int64_t columns = std::min(array.upper2, shape.upper2) - array.lower2 + 1;
            if (array.isString) {
                // The new table is built beside the old one and swapped in after the copy, so a
                // failed allocation leaves the old table intact.
                std::vector<std::string> strings(count);
                copyTopLeftBlock(array.strings, oldColumns, strings, newColumns, rows, columns);
                array.strings.swap(strings);
            } else {
                std::vector<double> numbers(count, 0.0);
                copyTopLeftBlock(array.numbers, oldColumns, numbers, newColumns, rows, columns);
                array.numbers.swap(numbers);
            }
        }
    } catch (const std::bad_alloc&) {
        return ArrayStatus::OutOfMemory;
    }
    // The bounds change only after the storage has succeeded.
    applyShape(array, shape);
    return ArrayStatus::Ok;
}

// Texts never count as NaN, so a text sort is one run.
bool isNaNKey(double key) { return std::isnan(key); }
bool isNaNKey(const std::string&) { return false; }

// Stable sorts of the runs between NaN keys. A bubble sort that swaps only strictly out-of-order neighbours
// never moves a NaN key and never moves another key across one; inside each NaN-free run it ends with the
// run sorted and equal keys in their old order, which is what a stable sort of the run gives.
template <typename It, typename Key, typename Less>
void sortRunsBetweenNaNs(It begin, It end, Key key, Less less) {
    // The loop stops at each NaN key or at the end, sorts the run before it, and starts the next
    // run just after it. For example, keys 3, 1, NaN, 2, 0 become 1, 3, NaN, 0, 2.
    It runStart = begin;
    for (It it = begin;; ++it) {
        if (it != end && !isNaNKey(key(*it))) continue;
        std::stable_sort(runStart, it, [&](const auto& a, const auto& b) { return less(key(a), key(b)); });
        if (it == end) break;
        runStart = it + 1;
    }
}

// Sorts rows [first, first + rows) of row-major storage by the key in keyColumn, moving whole rows.
template <typename T, typename Less>
void sortStorage(std::vector<T>& storage, std::size_t first, std::size_t rows, std::size_t columns,
                 std::size_t keyColumn, Less less) {
    const auto begin = storage.begin() + static_cast<std::ptrdiff_t>(first * columns);
    // With one column each element is its own key, so elements are sorted in place.
    if (columns == 1) {
        sortRunsBetweenNaNs(begin, begin + static_cast<std::ptrdiff_t>(rows), [](const T& v) -> const T& { return v; },
                            less);
        return;
    }
    // A table sorts a permutation of row indexes by each row's key, because std::stable_sort
    // cannot move blocks of columns. The storage stays untouched while the sort reads the keys.
    std::vector<std::size_t> order(rows);
    for (std::size_t r = 0; r < rows; ++r) order[r] = r;
    sortRunsBetweenNaNs(
        order.begin(), order.end(),
        [&](std::size_t row) -> const T& { return storage[(first + row) * columns + keyColumn]; }, less);
    std::vector<T> moved;
    moved.reserve(rows * columns);
    for (std::size_t row : order) {
        for (std::size_t c = 0; c < columns; ++c) moved.push_back(std::move(storage[(first + row) * columns + c]));
    }
    // The rows are moved back in sorted order over the original range.
    std::move(moved.begin(), moved.end(), begin);
}

}  // namespace

int64_t rowCount(const ArrayObject& array) {
    // The difference is taken unsigned because upper1 - lower1 could overflow int64_t. Arrays
    // built here are capped by shapeFits and insertElement, so the cast back keeps the value.
    if (array.upper1 < array.lower1) return 0;
    return static_cast<int64_t>(static_cast<uint64_t>(array.upper1) - static_cast<uint64_t>(array.lower1) + 1);
}

int64_t elementCount(const ArrayObject& array) { return rowCount(array) * columnCount(array); }

std::string foldArrayName(std::string_view name) { return lowerAscii(trimBlanks(name)); }

// try_emplace offers the next index as the handle, and only a new name takes it and appends a null
// slot. So handle n indexes arrayOfHandle[n], and a name already seen keeps its handle.
int32_t arrayHandle(ArrayRegistry& registry, std::string_view name) {
    auto [entry, created] =
        registry.handleOfName.try_emplace(foldArrayName(name), static_cast<int32_t>(registry.arrayOfHandle.size()));
    if (created) registry.arrayOfHandle.push_back(nullptr);
    return entry->second;
}

// Unlike arrayHandle, a name never seen gets no handle here.
ArrayObject* findArray(ArrayRegistry& registry, std::string_view name) {
    const auto found = registry.handleOfName.find(foldArrayName(name));
    return found == registry.handleOfName.end() ? nullptr : arrayAt(registry, found->second);
}

// Ok maps to the empty string. The final return covers a value outside the enumerators.
std::string_view arrayStatusMessage(ArrayStatus status) {
    switch (status) {
        case ArrayStatus::Ok:
            return "";
        case ArrayStatus::InvalidBounds:
            return "Invalid array bounds for ";
        case ArrayStatus::Invalid2DBounds:
            return "Invalid 2D array bounds for ";
        case ArrayStatus::NegativeSize:
            return "Illegal function call (negative array size): ";
        case ArrayStatus::CannotChangeDims:
            return "Cannot change dimensions with REDIM PRESERVE: ";
        case ArrayStatus::InvalidPreserveBounds:
            return "Invalid bounds in REDIM PRESERVE: ";
        case ArrayStatus::OutOfMemory:
            return "Out of memory for array: ";
    }
    return "";
}

ArrayStatus dimArray(ArrayRegistry& registry, std::string_view name, const ArrayShape& requested) {
    ArrayShape shape = requested;
    // Any dims other than 2 counts as one dimension.
    shape.dims = requested.dims == 2 ? 2 : 1;
    if (shape.dims == 2) {
        // A table needs at least one row and one column; only one dimension may be empty.
        if (shape.upper1 < shape.lower1 || shape.upper2 < shape.lower2) return ArrayStatus::Invalid2DBounds;
    } else if (!validOneDimensional(shape.lower1, shape.upper1)) {
        return ArrayStatus::InvalidBounds;
    }
    const std::string_view trimmed = trimBlanks(name);
    const bool isString = endsInDollar(trimmed);
    std::size_t count = 0;
    // Every refusal up to here returns before arrayHandle, so no handle is created for the name.
    if (!shapeFits(shape, isString, count)) return ArrayStatus::OutOfMemory;

    const int32_t handle = arrayHandle(registry, trimmed);
    ArrayObject* array = arrayAt(registry, handle);
    // A new array stays in `created` until its storage and shape are set. Only then is it owned by
    // entries and published in its slot, so on failure it is freed and the slot stays null. An
    // existing array keeps its place in entries and its isString.
    std::unique_ptr<ArrayObject> created;
    if (array == nullptr) {
        created = std::make_unique<ArrayObject>();
        created->name = std::string(trimmed);
        created->isString = isString;
        array = created.get();
    }
    if (const ArrayStatus status = allocateFresh(*array, count); status != ArrayStatus::Ok) return status;
    applyShape(*array, shape);
    if (created) {
        try {
            registry.entries.push_back(std::move(created));
        } catch (const std::bad_alloc&) {
            return ArrayStatus::OutOfMemory;
        }
        registry.arrayOfHandle[static_cast<std::size_t>(handle)] = array;
    }
    return ArrayStatus::Ok;
}

ArrayStatus redimArray(ArrayRegistry& registry, std::string_view name, bool preserve, int64_t dims,
                       int64_t upper1, int64_t upper2) {
    dims = dims == 2 ? 2 : 1;
    // Negative upper bounds are refused before any look-up. With a lower bound of 0, upper1 = 0
    // means one element.
    if (upper1 < 0 || (dims == 2 && upper2 < 0)) return ArrayStatus::NegativeSize;
    ArrayObject* array = findArray(registry, name);
    // A new array takes lower bounds 0, so REDIM a(5) gives a(0..5).
    if (array == nullptr) return dimArray(registry, name, ArrayShape{dims, 0, upper1, 0, dims == 2 ? upper2 : 0});
    // Without PRESERVE the array is rebuilt with its old lower bounds. Going from one to two
    // dimensions gives a second lower bound of 0.
    if (!preserve) {
        return dimArray(registry, name,
                        ArrayShape{dims, array->lower1, upper1, dims == 2 ? array->lower2 : 0, dims == 2 ? upper2 : 0});
    }
    if (dims != array->dims) return ArrayStatus::CannotChangeDims;
    // array->lower2 is 0 for a one-dimensional array, since applyShape sets it.
    const ArrayShape shape{dims, array->lower1, upper1, array->lower2, dims == 2 ? upper2 : 0};
    const bool valid = dims == 2 ? (upper1 >= array->lower1 && upper2 >= array->lower2)
                                 : validOneDimensional(array->lower1, upper1);
    if (!valid) return ArrayStatus::InvalidPreserveBounds;
    return preserveResize(*array, shape);
}

bool eraseArray(ArrayRegistry& registry, std::string_view name) {
    const auto found = registry.handleOfName.find(foldArrayName(name));
    if (found == registry.handleOfName.end()) return false;
    // The name keeps its handle in handleOfName, so cached handles stay valid and later report no
    // array. Erasing the owner from entries keeps the order of later arrays.
    ArrayObject*& slot = registry.arrayOfHandle[static_cast<std::size_t>(found->second)];
    if (slot == nullptr) return false;
    const auto entry = std::find_if(registry.entries.begin(), registry.entries.end(),
                                    [&](const std::unique_ptr<ArrayObject>& e) { return e.get() == slot; });
    slot = nullptr;
    if (entry != registry.entries.end()) registry.entries.erase(entry);
    return true;
}

void clearArrays(ArrayRegistry& registry) {
    // Slots are nulled, not removed, so every handle still indexes its own slot.
    std::fill(registry.arrayOfHandle.begin(), registry.arrayOfHandle.end(), nullptr);
    registry.entries.clear();
}

ArrayStatus insertElement(ArrayObject& array, int64_t index, std::string text, double number) {
    // A two-dimensional array is left unchanged, yet the result is Ok.
    if (array.dims != 1) return ArrayStatus::Ok;
    const uint64_t count = static_cast<uint64_t>(rowCount(array));
    // An upper1 at the int64 maximum cannot grow, and one element past the cap is refused.
    if (array.upper1 == kMaxInt64 || count + 1 > maxElements(array.isString)) return ArrayStatus::OutOfMemory;
    uint64_t position = 0;
    // An index at or below lower1 inserts at the front, and one beyond upper1 + 1 appends. For
    // lower1 = 1 and upper1 = 3: index 0 gives position 0, index 3 gives 2, and index 9 gives
    // min(8, 3) = 3, the end.
    if (index > array.lower1) {
        position = std::min(static_cast<uint64_t>(index) - static_cast<uint64_t>(array.lower1), count);
    }
    try {
        if (array.isString) {
            array.strings.insert(array.strings.begin() + static_cast<std::ptrdiff_t>(position), std::move(text));
        } else {
            array.numbers.insert(array.numbers.begin() + static_cast<std::ptrdiff_t>(position), number);
        }
    } catch (const std::bad_alloc&) {
        return ArrayStatus::OutOfMemory;
    }
    // upper1 moves only after the insert has succeeded.
    ++array.upper1;
    return ArrayStatus::Ok;
}

RemoveResult removeElement(ArrayObject& array, int64_t index) {
    // An empty array reports EmptyArray before any subscript is checked.
    if (array.upper1 < array.lower1) return RemoveResult::EmptyArray;
    std::size_t position = 0;
    // elementOffset also checks the subscript against the stored size.
    if (array.dims != 1 || !elementOffset(array, index, 0, position)) return RemoveResult::OutOfRange;
    if (array.isString) {
        array.strings.erase(array.strings.begin() + static_cast<std::ptrdiff_t>(position));
    } else {
        array.numbers.erase(array.numbers.begin() + static_cast<std::ptrdiff_t>(position));
    }
    --array.upper1;
    return RemoveResult::Removed;
}

void reverseElements(ArrayObject& array) {
    if (array.dims != 1) return;
    // Both vectors are reversed; the one for the other element type is empty.
    std::reverse(array.numbers.begin(), array.numbers.end());
    std::reverse(array.strings.begin(), array.strings.end());
}

void sortRows(ArrayObject& array, int64_t firstRow, int64_t lastRow, bool descending, int64_t column) {
    // A range that is reversed or outside the bounds leaves the array unchanged, with no report.
    if (firstRow > lastRow || firstRow < array.lower1 || lastRow > array.upper1) return;
    std::size_t keyColumn = 0;
    if (array.dims == 2) {
        if (column < array.lower2 || column > array.upper2) return;
        // keyColumn counts from 0 within each row.
        keyColumn = static_cast<std::size_t>(static_cast<uint64_t>(column) - static_cast<uint64_t>(array.lower2));
    }
    const std::size_t first = static_cast<std::size_t>(static_cast<uint64_t>(firstRow) - static_cast<uint64_t>(array.lower1));
    const std::size_t rows = static_cast<std::size_t>(static_cast<uint64_t>(lastRow) - static_cast<uint64_t>(firstRow) + 1);
    const std::size_t columns = static_cast<std::size_t>(columnCount(array));
    if (array.isString) {
        // If the storage is shorter than the rows and columns describe, the array is left
        // unsorted.
        if ((first + rows) * columns > array.strings.size()) return;
        sortStorage(array.strings, first, rows, columns, keyColumn, [descending](const std::string& a, const std::string& b) {
            // Swapping the operands for descending order keeps the test strict, so equal keys are
            // never "less" and keep their order.
            return descending ? b.compare(a) < 0 : a.compare(b) < 0;
        });
    } else {
        if ((first + rows) * columns > array.numbers.size()) return;
        sortStorage(array.numbers, first, rows, columns, keyColumn,
                    [descending](double a, double b) { return descending ? b < a : a < b; });
    }
}

void swapArrayContents(ArrayObject& first, ArrayObject& second) {
    // name and isString stay with each object. Only the shape moves, and the vectors exchange
    // buffers without copying elements.
    std::swap(first.dims, second.dims);
    std::swap(first.lower1, second.lower1);
    std::swap(first.upper1, second.upper1);
    std::swap(first.lower2, second.lower2);
    std::swap(first.upper2, second.upper2);
    first.numbers.swap(second.numbers);
    first.strings.swap(second.strings);
}

}  // namespace tarnwick
