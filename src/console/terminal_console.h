// The console of a real process: standard output and input, which may be a terminal, a pipe or a file.
// Colours, clearing and cursor moves reach only a terminal (and not when NO_COLOR or TERM=dumb ask for plain
// text); keys are read in raw mode there.
#pragma once

#include <string>
#include <string_view>

#include "console/console.h"

namespace tarnwick {

// One per process: it owns the terminal settings, which signal handlers and exit restore.
class TerminalConsole final : public Console {
public:
    TerminalConsole();
    ~TerminalConsole() override;
    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;

    void setColours(int foreground, int background) override;
    void clear() override;
    void moveCursor(int row, int column) override;
    void write(std::string_view text) override;
    void lineEnd() override;
    int column() const override { return column_; }
    int width() const override { return width_; }
    void nextZone() override;
    void moveToColumn(int n) override;
    bool readLine(std::string& line, bool moveToNewLine) override;
    void waitKey() override;
    std::string pollKey() override;
    void drainKeys() override;
    void flush() override;

private:
    // Sends the escape sequence for the wanted colours if the terminal shows others.
    void showColours();
    // Reads what standard input has into pendingInput_; waitMs < 0 waits for as long as it takes.
    // False when nothing arrived (end of input, an error, or the wait ran out).
    bool fillInput(int waitMs);
    // One key from the terminal in raw mode, escape sequences decoded; "" when none arrived.
    std::string readTerminalKey(bool wait);

    bool outputIsTerminal_ = false;
    // Colours, clearing and cursor moves: only on a terminal, and not when NO_COLOR or TERM=dumb ask for plain text.
    bool escapesAllowed_ = false;
    bool inputIsTerminal_ = false;
    bool inputEnded_ = false;
    int width_ = 80;
    int column_ = 1;
    int wantedForeground_ = 7;
    int wantedBackground_ = 0;
    // What the terminal shows; -1 until the first colour has been sent.
    int shownForeground_ = -1;
    int shownBackground_ = -1;
    std::string pendingInput_;
};

}  // namespace tarnwick
