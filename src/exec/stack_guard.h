// Keeps procedure calls from exhausting the C++ stack: each call runs a whole body, whose statements may nest
// expressions and single-line IFs deeply, so a call starts only while a generous reserve is left.
#pragma once

namespace tarnwick {

struct Interpreter;

// Whether the thread running the interpreter has room for one more procedure call. The thread's stack bounds
// are measured on the first call and kept in the interpreter.
bool stackHasRoomForCall(Interpreter& interp);

}  // namespace tarnwick
