// The driver: command line, usage text, banner, loading, the run, the completion line and the key wait.
#include "driver/driver.h"

#include <new>

#include "console/console_services.h"
#include "driver/command_line.h"
#include "driver/run_script.h"
#include "driver/source_loader.h"
#include "runtime/text_folding.h"

namespace tarnwick {

namespace {

// Colours of the driver's own lines.
constexpr int kBannerColour = 11;
constexpr int kLoadingColour = 3;
constexpr int kNormalColour = 7;
constexpr int kErrorColour = 12;
constexpr int kCompletionColour = 10;

// Stops early, after saying why, when there is nothing to run; the key wait follows either way.
void runSequence(Interpreter& interp, const CommandLine& commandLine) {
    if (commandLine.scriptPath.empty()) {
        // The usage colour is not recorded: it is not the program's normal text colour.
        interp.console->setColours(kBannerColour, kKeepColour);
        printLine(interp, "Usage: Tarnwick [--batch] <script>");
        printLine(interp, "Where <script> is a relative path to a .trw script to run.");
        return;
    }
    SourceFile script = readSourceFile(commandLine.scriptPath);
    if (script.text.empty()) {
        setForeground(interp, kErrorColour);
        printLine(interp, "Could not read file: " + commandLine.scriptPath + (script.tooLarge ? tooLargeNote() : ""));
        return;
    }
    if (!interp.batchMode) {
        setForeground(interp, kBannerColour);
        printLine(interp, "Tarnwick v0.8.4");
        printLine(interp, "Halvory");
        setForeground(interp, kLoadingColour);
        printLine(interp, "\nLoading \"" + commandLine.scriptPath + "\"...\n");
        setForeground(interp, kNormalColour);
    }
    // The main script counts as imported, so importing itself, under any path, adds nothing.
    ImportLog imported{{lowerAscii(commandLine.scriptPath)}, {script.identity}};
    std::string expanded = expandImports(interp, script.text, directoryOf(commandLine.scriptPath), imported);
    script.text.clear();
    runScript(interp, expanded);
    if (!interp.batchMode) {
        if (interp.syntaxErrorCount == 0) {
            setForeground(interp, kCompletionColour);
            printLine(interp, "\nExecution complete.");
        }
        setForeground(interp, kNormalColour);
    }
}

}  // namespace

void runDriver(Interpreter& interp, const std::vector<std::string>& arguments) {
    CommandLine commandLine = scanCommandLine(arguments);
    interp.batchMode = commandLine.batchMode;
    try {
        runSequence(interp, commandLine);
    } catch (const std::bad_alloc&) {
        // The last line of defence when memory runs out where no limit applies (many large texts and arrays
        // together): the run ends with a message, and what was printed before still reaches the user.
        printLine(interp, "Out of memory");
        haltRun(interp);
    }
    // Keeps a console window opened only for this run on the screen until a key is pressed.
    if (commandLine.firstArgumentGiven && !interp.batchMode) {
        interp.console->drainKeys();
        interp.console->waitKey();
    }
}

}  // namespace tarnwick
