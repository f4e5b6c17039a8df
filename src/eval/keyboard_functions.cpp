// INKEY$ and INKEY: poll the keyboard, optionally waiting, and name the key that was pressed.
#include "eval/keyboard_functions.h"

#include <string>
#include <string_view>
#include <time.h>

#include "eval/time_functions.h"
#include "exec/interpreter.h"

namespace tarnwick {

namespace {

// Extended keys arrive as a lead byte 0 or 255 and a scan code; scripts test for these names instead.
std::string_view extendedKeyName(unsigned char scanCode) {
    switch (scanCode) {
        case 71: return "home";
        case 72: return "up";
        case 73: return "pgup";
        case 75: return "left";
        case 77: return "right";
        case 79: return "end";
        case 80: return "down";
        case 81: return "pgdn";
        case 82: return "ins";
        case 83: return "del";
        default: return {};
    }
}

std::string_view controlKeyName(unsigned char code) {
    switch (code) {
        case 8: return "backspace";
        case 9: return "tab";
        case 13: return "enter";
        case 27: return "esc";
        default: return {};
    }
}

// A key the tables do not name keeps its text: a letter stays that letter, in its case.
std::string keyName(const std::string& key) {
    if (key.empty()) return key;
    auto lead = static_cast<unsigned char>(key[0]);
    if (key.size() == 2 && (lead == 0 || lead == 255)) {
        std::string_view name = extendedKeyName(static_cast<unsigned char>(key[1]));
        return name.empty() ? key : std::string(name);
    }
    std::string_view name = controlKeyName(lead);
    return name.empty() ? key : std::string(name);
}

void sleepOneMillisecond() {
    timespec pause{0, 1'000'000};
    nanosleep(&pause, nullptr);
}

}  // namespace

Value inkeyFunction(CallContext& call) {
    Interpreter& interp = call.interp;
    // Unattended runs answer as if Enter were pressed, so "press a key" loops end.
    if (interp.batchMode) return Value::fromText("enter");

    std::string key = interp.report.console->pollKey();
    double wait = call.arg[0] ? call.arg[0]->number : 0.0;
    // A NaN wait fails this test and so does not wait at all.
    if (key.empty() && wait > 0) {
        double deadline = timerSeconds() + wait;
        do {
            key = interp.report.console->pollKey();
            if (!key.empty()) break;
            sleepOneMillisecond();
        } while (timerSeconds() < deadline);
    }
    return Value::fromText(keyName(key));
}

}  // namespace tarnwick
