// Process entry: the terminal console, the interpreter record and the driver.
#include <string>
#include <vector>

#include "console/terminal_console.h"
#include "driver/driver.h"
#include "runtime/interpreter.h"

int main(int argc, char** argv) {
    tarnwick::TerminalConsole console;
    tarnwick::Interpreter interp;
    interp.console = &console;
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    tarnwick::runDriver(interp, arguments);
    console.flush();
    return 0;
}
