// The driver: command line, usage and help texts, banner, loading, the run or the check, the completion line
// and the key wait.
#include "driver/driver.h"

#include <new>

#include "driver/check_script.h"
#include "driver/command_line.h"
#include "driver/run_script.h"
#include "driver/source_loader.h"
#include "exec/console_statements.h"
#include "runtime/reporter.h"
#include "runtime/text_folding.h"

namespace tarnwick {

namespace {

// Colours of the driver's own lines.
constexpr int kBannerColour = 11;
constexpr int kLoadingColour = 3;
constexpr int kNormalColour = 7;
constexpr int kErrorColour = 12;
constexpr int kCompletionColour = 10;

constexpr const char* kVersionLine = "Tarnwick v0.8.4";

void printUsage(Interpreter& interp) {
    // The usage colour is not recorded: it is not the program's normal text colour.
    interp.report.console->setColours(kBannerColour, kKeepColour);
    printLine(interp.report, "Usage: Tarnwick [--batch] <script>");
    printLine(interp.report, "Where <script> is a relative path to a .trw script to run.");
}

void printHelp(Interpreter& interp) {
    printUsage(interp);
    for (const char* line : {
             "",
             "Switches:",
             "  -b, --batch     run unattended: no banner, no completion line, no key wait,",
             "                  fixed answers to INPUT, no waits and no screen clearing",
             "      --check     parse the script and its imports without running them and",
             "                  print each syntax error as FILE:LINE: message",
             "  -h, --help      print this text",
             "  -V, --version   print the version",
             "",
             "Exit status: 0 when the script ran to its end, END or STOP, or checked clean;",
             "the code given to SYSTEM; 1 when the script could not be read, had syntax",
             "errors or was stopped by a runtime error; 2 when no script was named;",
             "130 after Ctrl-C and 143 after SIGTERM.",
         }) {
        printLine(interp.report, line);
    }
}

// Reads the script, or says why it cannot; "" after the message.
SourceFile loadScript(Interpreter& interp, const std::string& scriptPath) {
    SourceFile script = readSourceFile(scriptPath);
    if (script.text.empty()) {
        setForeground(interp, kErrorColour);
        printLine(interp.report, "Could not read file: " + scriptPath + (script.tooLarge ? tooLargeNote() : ""));
    }
    return script;
}

// --check: the script and its imports are parsed, every syntax message placed at its file and line.
int checkOnly(Interpreter& interp, const std::string& scriptPath) {
    SourceFile script = loadScript(interp, scriptPath);
    if (script.text.empty()) return kExitFailure;
    ImportLog imported{{lowerAscii(scriptPath)}, {script.identity}};
    SourceMap map;
    map.files.push_back(scriptPath);
    std::string expanded = expandImports(interp, script.text, directoryOf(scriptPath), imported, &map);
    return checkScript(interp, expanded, map) ? kExitSuccess : kExitFailure;
}

// --dump and --dump-steps: the script and its imports are parsed and compiled, and the code of every expression
// or the step of every statement is listed.
int dumpOnly(Interpreter& interp, const std::string& scriptPath, DumpListing listing) {
    SourceFile script = loadScript(interp, scriptPath);
    if (script.text.empty()) return kExitFailure;
    ImportLog imported{{lowerAscii(scriptPath)}, {script.identity}};
    const std::string expanded = expandImports(interp, script.text, directoryOf(scriptPath), imported);
    return dumpScriptCode(interp, expanded, listing) ? kExitSuccess : kExitFailure;
}

// Stops early, after saying why, when there is nothing to run; the key wait follows either way.
int runSequence(Interpreter& interp, const CommandLine& commandLine) {
    if (commandLine.scriptPath.empty()) {
        printUsage(interp);
        return kExitUsage;
    }
    SourceFile script = loadScript(interp, commandLine.scriptPath);
    if (script.text.empty()) return kExitFailure;
    if (!interp.batchMode) {
        setForeground(interp, kBannerColour);
        printLine(interp.report, kVersionLine);
        printLine(interp.report, "Halvory");
        setForeground(interp, kLoadingColour);
        printLine(interp.report, "\nLoading \"" + commandLine.scriptPath + "\"...\n");
        setForeground(interp, kNormalColour);
    }
    // The main script counts as imported, so importing itself, under any path, adds nothing.
    ImportLog imported{{lowerAscii(commandLine.scriptPath)}, {script.identity}};
    std::string expanded = expandImports(interp, script.text, directoryOf(commandLine.scriptPath), imported);
    // Swapped out, not assigned: an empty string assigned to it would keep its buffer.
    std::string().swap(script.text);
    runScript(interp, std::move(expanded));
    if (!interp.batchMode) {
        if (interp.syntaxErrorCount == 0) {
            setForeground(interp, kCompletionColour);
            printLine(interp.report, "\nExecution complete.");
        }
        setForeground(interp, kNormalColour);
    }
    return interp.syntaxErrorCount != 0 || interp.report.stoppedByError ? kExitFailure : kExitSuccess;
}

}  // namespace

int runDriver(Interpreter& interp, const std::vector<std::string>& arguments) {
    CommandLine commandLine = scanCommandLine(arguments);
    // Asked for by name, so answered at once: no script is run and no key is awaited.
    if (commandLine.showHelp) {
        printHelp(interp);
        return kExitSuccess;
    }
    if (commandLine.showVersion) {
        printLine(interp.report, kVersionLine);
        return kExitSuccess;
    }
    if (commandLine.checkOnly) {
        if (commandLine.scriptPath.empty()) {
            printUsage(interp);
            return kExitUsage;
        }
        return checkOnly(interp, commandLine.scriptPath);
    }
    if (commandLine.dumpCode || commandLine.dumpSteps) {
        if (commandLine.scriptPath.empty()) {
            printUsage(interp);
            return kExitUsage;
        }
        return dumpOnly(interp, commandLine.scriptPath, commandLine.dumpSteps ? DumpListing::Steps : DumpListing::Code);
    }
    interp.batchMode = commandLine.batchMode;
    int status = kExitFailure;
    try {
        status = runSequence(interp, commandLine);
    } catch (const std::bad_alloc&) {
        // The last line of defence when memory runs out where no limit applies (many large texts and arrays
        // together): the run ends with a message, and what was printed before still reaches the user.
        printLine(interp.report, "Out of memory");
        haltRun(interp);
    }
    // Keeps a console window opened only for this run on the screen until a key is pressed.
    if (commandLine.firstArgumentGiven && !interp.batchMode) {
        interp.report.console->drainKeys();
        interp.report.console->waitKey();
    }
    return status;
}

}  // namespace tarnwick
