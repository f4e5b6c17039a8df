// Checking a script without running it, for editors and CI: "FILE:LINE: message" for each syntax error.
#include "driver/check_script.h"

#include "lexer/token.h"
#include "parser/statement_parser.h"

namespace tarnwick {

bool checkScript(Interpreter& interp, std::string_view expandedText, const SourceMap& map) {
    const TokenList tokens = tokenize(expandedText);
    interp.placeOfLine = [&map](int64_t line) { return map.placeOf(line); };
    Program program = parseProgram(interp, tokens);
    interp.placeOfLine = nullptr;
    // Nothing of the program runs, so its DATA items are never evaluated.
    interp.dataItems.clear();
    return interp.syntaxErrorCount == 0;
}

}  // namespace tarnwick
