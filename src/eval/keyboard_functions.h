// INKEY$ and INKEY: poll the keyboard, optionally waiting, and name the key that was pressed.
#pragma once

#include "eval/builtins.h"

namespace tarnwick {

// INKEY$([seconds]) and INKEY([seconds]) alike: "" when no key came, else the key's name or text.
Value inkeyFunction(CallContext& call);

}  // namespace tarnwick
