// Process entry: the terminal console, the interpreter record and the driver, run on a thread with a large stack.
#include <string>
#include <vector>

#include "console/sdl_sound.h"
#include "console/terminal_console.h"
#include "driver/driver.h"
#include "driver/large_stack.h"
#include "exec/interpreter.h"

int main(int argc, char** argv) {
    tarnwick::TerminalConsole console;
    tarnwick::Interpreter interp;
    interp.report.console = &console;
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    int status = tarnwick::kExitSuccess;
    tarnwick::runOnLargeStack([&] {
        // The sound output lives and ends on the thread that uses it: the audio library keeps per-thread
        // state that it can release only on that thread.
        tarnwick::SdlSound sound;
        interp.sound = &sound;
        status = tarnwick::runDriver(interp, arguments);
        interp.sound = nullptr;
    });
    console.flush();
    return status;
}
