// The clock built-ins: TIMER from the monotonic clock, DATE$ and TIME$ from the local wall clock.
#include "eval/time_functions.h"

#include <cstdio>
#include <ctime>

namespace tarnwick {

double timerSeconds() {
    // The monotonic clock never jumps with wall-clock changes, so differences of TIMER measure time spent.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

Value timerFunction(CallContext&) { return Value::fromNumber(timerSeconds()); }

namespace {

std::tm localNow() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    return parts;
}

}  // namespace

Value dateFunction(CallContext&) {
    std::tm now = localNow();
    char text[48];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", now.tm_mon + 1, now.tm_mday, now.tm_year + 1900);
    return Value::fromText(text);
}

Value timeFunction(CallContext&) {
    std::tm now = localNow();
    char text[48];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", now.tm_hour, now.tm_min, now.tm_sec);
    return Value::fromText(text);
}

}  // namespace tarnwick
