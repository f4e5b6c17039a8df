// Process entry: the terminal console, the interpreter record and the driver, run on a thread with a large stack.
#include <string>
#include <vector>

#include "console/sdl_sound.h"
#include "console/terminal_console.h"
#include "driver/driver.h"
#include "driver/large_stack.h"
#include "runtime/interpreter.h"

int main(int argc, char** argv) {
    tarnwick::TerminalConsole console;
    tarnwick::Interpreter interp;
    interp.console = &console;
    tarnwick::SdlSound sound;
    interp.sound = &sound;
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    tarnwick::runOnLargeStack([&] { tarnwick::runDriver(interp, arguments); });
    console.flush();
    return 0;
}
