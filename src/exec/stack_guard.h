// Keeps procedure calls from exhausting the C++ stack: each call runs a whole body, whose statements may nest
// expressions and single-line IFs deeply, so a call starts only while a generous reserve is left.
#pragma once

#include <cstdint>

#include "exec/interpreter.h"

namespace tarnwick {

// The lowest address at which a call may still start on the running thread.
uintptr_t measureStackFloor();

// Whether the thread running the interpreter has room for one more procedure call. The thread's stack bounds
// are measured on the first call and kept in the interpreter; inline, as every call asks.
inline bool stackHasRoomForCall(Interpreter& interp) {
    if (interp.stackFloor == 0) [[unlikely]] interp.stackFloor = measureStackFloor();
    return reinterpret_cast<uintptr_t>(__builtin_frame_address(0)) > interp.stackFloor;
}

}  // namespace tarnwick
