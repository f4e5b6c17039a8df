// The messages of complex and rational faults: numeric code records faults, and whoever called it (the
// evaluator, a compound assignment, the parser for a literal) reports them here, one line each.
#pragma once

#include "numeric/numeric_faults.h"

namespace tarnwick {

struct Reporter;

// Prints the message of every fault in `faults`, in the order of the fault bits. Nothing for an empty set.
void reportNumericFaults(Reporter& report, NumericFaults faults);

}  // namespace tarnwick
