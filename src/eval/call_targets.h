// Where user FUNCTIONs and arrays plug into expressions: a name with parentheses that is not a built-in is a
// user FUNCTION when one has that name, and otherwise an array element.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "runtime/value.h"

namespace tarnwick {

struct Interpreter;

// The number of the user FUNCTION with this lower-case name, or -1 (a SUB does not count). User FUNCTIONs are
// all known once parsing ends, so the compiler asks once per call.
int findUserFunction(Interpreter& interp, std::string_view lowerName);

// The arguments of a call, evaluated by the caller first to last: as Values, or, when every one of them is a
// plain number, as the numbers alone (`numbers`, with a boolean where `booleans` has its bit), which the call
// stores into its parameters without building a Value.
inline constexpr std::size_t kMaxNumberArguments = 16;
struct CallArguments {
    std::span<const Value> values;
    const double* numbers = nullptr;
    uint32_t booleans = 0;
    std::size_t count = 0;

    static CallArguments ofValues(std::span<const Value> v) { return {v, nullptr, 0, v.size()}; }
    static CallArguments ofNumbers(const double* n, uint32_t b, std::size_t c) { return {{}, n, b, c}; }
};

// The first `count` arguments computed as numbers, as the Values a call takes when a later argument is none.
inline void numbersAsValues(const double* numbers, uint32_t booleans, std::size_t count, Value* out) {
    for (std::size_t k = 0; k < count; ++k) {
        if (booleans >> k & 1U) {
            out[k] = Value::fromBoolean(numbers[k] != 0.0);
        } else {
            out[k].assignNumber(numbers[k]);
        }
    }
}

// Calls user FUNCTION `function` with its arguments. True when the result is a plain number, which is then in
// `number` (`result` untouched); otherwise the result goes into `result`.
bool callUserFunction(Interpreter& interp, int function, const CallArguments& args, double& number, Value& result);

// Reads the element of the array `name` (lower case) that a1 and a2, the evaluated first two of `argCount`
// subscripts, index, printing the subscript and dimension messages itself, into `result`; false when no array
// has that name. Arrays come and go at run time, so this is asked at every read; `handle` keeps where the name
// was last found.
bool readArrayElement(Interpreter& interp, const std::string& name, int argCount, int32_t& handle, const Value* a1,
                      const Value* a2, Value& result);

}  // namespace tarnwick
