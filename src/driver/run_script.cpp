// The run set-up and tear-down: colours, tokenizing, parsing, the global tables, the run and the release.
#include "driver/run_script.h"

#include "compiler/program_compiler.h"
#include "compiler/statement_steps.h"
#include "eval/random.h"
#include "eval/time_functions.h"
#include "exec/console_statements.h"
#include "exec/data_statements.h"
#include "exec/file_channels.h"
#include "exec/run_loop.h"
#include "lexer/token.h"
#include "parser/statement_parser.h"
#include "runtime/arrays.h"

namespace tarnwick {

namespace {

constexpr int kNormalColour = 7;
constexpr int kErrorColour = 12;

}  // namespace

void runScript(Interpreter& interp, std::string expandedText) {
    setForeground(interp, kNormalColour);
    interp.currentBackground = 0;
    interp.report.console->setColours(kNormalColour, 0);
    seedRandom(interp, timerSeconds());

    TokenList tokens = tokenizeOnDemand(std::move(expandedText));
    clearVariables(interp.variables);
    clearArrays(interp.arrays);
    clearDicts(interp.dictionaries);
    // The code of an earlier script's trees, which parsing lets go of, goes too: a host may run many scripts.
    interp.expressionCode.clear();
    Program program = parseProgram(interp, tokens, [&interp](StmtPtr& stmt) { compileParsedStatement(interp, stmt); });
    // The statements keep copies of every name and text they need: the source text goes before the run.
    tokens = TokenList{};

    if (interp.syntaxErrorCount != 0) {
        // A program that does not run evaluates none of its DATA items either.
        interp.dataItems.clear();
        setForeground(interp, kErrorColour);
        printLine(interp.report, "Execution aborted due to " + integerPrintForm(interp.syntaxErrorCount) +
                              " syntax error(s).");
        setForeground(interp, kNormalColour);
    } else {
        interp.currentLabelTable = &interp.labelTable;
        compileProgram(interp, program);
        evaluateDataItems(interp);
        runProgram(interp);
    }

    // Tear-down: the statements, then the run's tables, then the files the program left open
    // (whatever stopped it), so that everything it wrote reaches them. Data that could not be written makes
    // the run a failed one.
    interp.currentSteps = nullptr;
    interp.currentLabelTable = nullptr;
    interp.mainSteps.clear();
    program.clear();
    clearVariables(interp.variables);
    clearArrays(interp.arrays);
    clearDicts(interp.dictionaries);
    if (!closeAllChannels(interp)) interp.report.stoppedByError = true;
}

bool dumpScriptCode(Interpreter& interp, const std::string& expandedText, DumpListing which) {
    TokenList tokens = tokenize(expandedText);
    Program program = parseProgram(interp, tokens, [&interp](StmtPtr& stmt) { compileParsedStatement(interp, stmt); });
    if (interp.syntaxErrorCount != 0) return false;
    compileProgram(interp, program);
    std::string listing = which == DumpListing::Steps ? listProgramSteps(interp, program) : listProgramCode(interp, program);
    if (!listing.empty() && listing.back() == '\n') listing.pop_back();
    if (!listing.empty()) printLine(interp.report, listing);
    return true;
}

}  // namespace tarnwick
