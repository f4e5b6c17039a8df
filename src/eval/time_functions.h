// The clock built-ins TIMER, DATE$ and TIME$, and the timer reading that run set-up and key waits share.
#pragma once

#include "eval/builtins.h"

namespace tarnwick {

// Seconds with a fraction from the monotonic clock; the origin is arbitrary (typically system start).
double timerSeconds();

Value timerFunction(CallContext& call);
// "MM-DD-YYYY" in local time.
Value dateFunction(CallContext& call);
// "HH:MM:SS" in local time, 24-hour clock.
Value timeFunction(CallContext& call);

}  // namespace tarnwick
