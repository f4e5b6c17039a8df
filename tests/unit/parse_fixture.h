// Parsing a source text with a recording console, for the statement-parser and block-matching tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/recording_console.h"
#include "exec/interpreter.h"
#include "lexer/token.h"
#include "parser/statement.h"
#include "parser/statement_parser.h"

namespace tarnwick {

// The constructor points the interpreter's report at the recording console before parsing.
// Messages from parseProgram are therefore captured, not lost.
struct ParsedSource {
    RecordingConsole console;
    Interpreter interp;
    Program program;

    explicit ParsedSource(std::string_view source) {
        interp.report.console = &console;
        program = parseProgram(interp, tokenize(source));
    }

    // The printed lines, one per message.
    std::vector<std::string> lines() const {
        // Splits the output at each '\n' and keeps empty lines. A trailing piece without a newline
        // still counts as a line, so "a\n\nb" gives "a", "", "b".
        std::vector<std::string> result;
        std::string line;
        for (char c : console.output()) {
            if (c == '\n') {
                result.push_back(line);
                line.clear();
            } else {
                line += c;
            }
        }
        if (!line.empty()) result.push_back(line);
        return result;
    }

    // Lists the statement kinds in program order, so a test can compare the whole parse shape at
    // once.
    std::vector<StmtKind> kinds() const {
        std::vector<StmtKind> result;
        for (const StmtPtr& stmt : program) result.push_back(stmt->kind);
        return result;
    }

    // Casts without checking the kind, so the caller must name the record type the statement
    // actually has. program.at still rejects an index out of range.
    template <typename Record>
    const Record& at(std::size_t index) const {
        return static_cast<const Record&>(*program.at(index));
    }
};

}  // namespace tarnwick
