// The message text of each complex and rational fault.
#include "runtime/numeric_messages.h"

#include <string_view>

#include "runtime/reporter.h"

namespace tarnwick {

namespace {

struct FaultMessage {
    NumericFault fault;
    std::string_view text;
};

// In the order of the bits, which is the order in which one operation meets them.
constexpr FaultMessage kFaultMessages[] = {
    {kComplexDivisionByZero, "Division by zero in complex arithmetic"},
    {kComplexLogOfZero, "Domain error in CLOG(0)"},
    {kRationalZeroDenominator, "Division by zero in rational number (denominator = 0)"},
    {kRationalDivisionByZero, "Division by zero in rational arithmetic"},
    {kRationalNegativePowerOfZero, "Division by zero in negative rational power"},
    {kRationalOutOfRange, "Rational number out of range (not finite or beyond 64 bits): using the plain number"},
    {kRationalOverflow, "Overflow in rational arithmetic (beyond 64 bits): using the plain number"},
};

}  // namespace

void reportNumericFaults(Reporter& report, NumericFaults faults) {
    if (faults == 0) return;
    for (const FaultMessage& message : kFaultMessages) {
        if ((faults & message.fault) != 0) printLine(report, message.text);
    }
}

}  // namespace tarnwick
