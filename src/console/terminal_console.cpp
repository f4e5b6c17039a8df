// The console of a real process: ANSI colours and cursor control on a terminal, plain text elsewhere,
// buffered output, and raw-mode key reading that is undone on every way out of the process.
#include "console/terminal_console.h"

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "console/console_layout.h"
#include "console/key_sequences.h"

namespace tarnwick {

namespace {

// How long the rest of an escape sequence may take to arrive after the ESC byte. A lone ESC key
// sends nothing after it, so it is known only once this has passed.
constexpr int kSequenceWaitMs = 30;
// Longest escape sequence gathered; anything longer is not a key.
constexpr size_t kMaxSequenceBytes = 16;
// Longest input line taken in one piece, so that endless input without line ends cannot use up memory.
constexpr size_t kMaxLineBytes = size_t{1} << 20;

// Process-wide because the signal and exit handlers must reach it. A handler only calls write and
// tcsetattr, which are safe there; the output buffer is a plain array so it never moves under a handler.
struct TerminalState {
    char output[16384];
    volatile sig_atomic_t outputLength = 0;
    termios savedModes{};
    volatile sig_atomic_t savedModesValid = 0;
    volatile sig_atomic_t rawMode = 0;
    volatile sig_atomic_t coloursSent = 0;
};
TerminalState gState;

void writeAll(const char* data, size_t size) {
    while (size > 0) {
        ssize_t written = ::write(STDOUT_FILENO, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return;  // Nowhere left to report a failing standard output.
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
}

void flushOutput() {
    size_t length = static_cast<size_t>(gState.outputLength);
    writeAll(gState.output, length);
    gState.outputLength = 0;
}

void appendOutput(std::string_view text) {
    if (text.size() > sizeof gState.output - static_cast<size_t>(gState.outputLength)) flushOutput();
    if (text.size() >= sizeof gState.output) {
        writeAll(text.data(), text.size());
        return;
    }
    std::memcpy(gState.output + gState.outputLength, text.data(), text.size());
    gState.outputLength = gState.outputLength + static_cast<sig_atomic_t>(text.size());
}

void enterKeyMode() {
    if (gState.rawMode || !gState.savedModesValid) return;
    termios raw = gState.savedModes;
    // Signals stay on so that Ctrl-C still stops the program (and the handler restores the modes).
    // Without ICRNL, Enter reads as CHR$(13), as scripts expect of a key press.
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | IXON);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    // Marked first, so that a signal arriving in between still restores the modes.
    gState.rawMode = 1;
    if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) gState.rawMode = 0;
}

void leaveKeyMode() {
    if (!gState.rawMode) return;
    tcsetattr(STDIN_FILENO, TCSANOW, &gState.savedModes);
    gState.rawMode = 0;
}

// Leaves the terminal as the process found it: pending output written, default colours, cooked input.
void restoreTerminal() {
    flushOutput();
    if (gState.coloursSent) {
        writeAll("\x1b[0m", 4);
        gState.coloursSent = 0;
    }
    leaveKeyMode();
}

void onTerminatingSignal(int signalNumber) {
    int savedErrno = errno;
    restoreTerminal();
    errno = savedErrno;
    // The handler was reset to the default on entry, so this ends the process as the signal would have.
    raise(signalNumber);
}

void restoreAtExit() { restoreTerminal(); }

void installHandlersOnce() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    std::atexit(restoreAtExit);
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        struct sigaction previous {};
        // A signal ignored by whoever started us (nohup, for one) stays ignored.
        if (sigaction(signalNumber, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = onTerminatingSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        sigaction(signalNumber, &action, nullptr);
    }
}

// Console colours count blue as bit 0 and red as bit 2, the ANSI palette the other way round, so the
// two bits swap: console 1 (blue) is ANSI 4, console 14 (yellow) is bright ANSI 3. Bit 3 picks the
// bright range (90-97, 100-107).
int ansiColourIndex(int colour) { return ((colour & 1) << 2) | (colour & 2) | ((colour & 4) >> 2); }
int sgrForeground(int colour) { return (colour < 8 ? 30 : 90) + ansiColourIndex(colour); }
int sgrBackground(int colour) { return (colour < 8 ? 40 : 100) + ansiColourIndex(colour); }

// The user's wish for plain text on a terminal: NO_COLOR set to anything but "" (the common convention), or
// a terminal that declares itself unable to take escape sequences (TERM=dumb).
bool plainTextWanted() {
    const char* noColour = std::getenv("NO_COLOR");
    const char* term = std::getenv("TERM");
    return (noColour && noColour[0] != '\0') || (term && std::strcmp(term, "dumb") == 0);
}

}  // namespace

TerminalConsole::TerminalConsole() {
    outputIsTerminal_ = isatty(STDOUT_FILENO) == 1;
    escapesAllowed_ = outputIsTerminal_ && !plainTextWanted();
    inputIsTerminal_ = isatty(STDIN_FILENO) == 1;
    if (outputIsTerminal_) {
        winsize size{};
        if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) width_ = size.ws_col;
    }
    if (inputIsTerminal_ && tcgetattr(STDIN_FILENO, &gState.savedModes) == 0) gState.savedModesValid = 1;
    installHandlersOnce();
}

TerminalConsole::~TerminalConsole() { restoreTerminal(); }

void TerminalConsole::setColours(int foreground, int background) {
    if (foreground != kKeepColour) wantedForeground_ = consoleColourNumber(foreground);
    if (background != kKeepColour) wantedBackground_ = consoleColourNumber(background);
}

void TerminalConsole::showColours() {
    if (!escapesAllowed_) return;
    if (shownForeground_ == wantedForeground_ && shownBackground_ == wantedBackground_) return;
    std::string sequence = "\x1b[" + std::to_string(sgrForeground(wantedForeground_)) + ";" +
                           std::to_string(sgrBackground(wantedBackground_)) + "m";
    appendOutput(sequence);
    gState.coloursSent = 1;
    shownForeground_ = wantedForeground_;
    shownBackground_ = wantedBackground_;
}

void TerminalConsole::clear() {
    if (!escapesAllowed_) return;
    // The cleared screen takes the current background, as a console's clear does.
    showColours();
    appendOutput("\x1b[2J\x1b[H");
    column_ = 1;
}

void TerminalConsole::moveCursor(int row, int column) {
    if (!escapesAllowed_) return;
    if (row < 1) row = 1;
    if (column < 1) column = 1;
    if (column > width_) column = width_;
    appendOutput("\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H");
    column_ = column;
}

void TerminalConsole::write(std::string_view text) {
    if (text.empty()) return;
    showColours();
    appendOutput(text);
    column_ = columnAfter(column_, text, width_);
}

void TerminalConsole::lineEnd() {
    appendOutput("\n");
    column_ = 1;
    // A person watching a terminal sees each line as it is finished; pipes and files get whole blocks.
    if (outputIsTerminal_) flushOutput();
}

void TerminalConsole::nextZone() { advanceToNextZone(*this); }

void TerminalConsole::moveToColumn(int n) { advanceToColumn(*this, n); }

bool TerminalConsole::fillInput(int waitMs) {
    if (inputEnded_) return false;
    if (waitMs >= 0) {
        pollfd request{STDIN_FILENO, POLLIN, 0};
        int ready;
        do ready = poll(&request, 1, waitMs);
        while (ready < 0 && errno == EINTR);
        if (ready <= 0) return false;
    }
    char buffer[4096];
    ssize_t count;
    do count = ::read(STDIN_FILENO, buffer, sizeof buffer);
    while (count < 0 && errno == EINTR);
    if (count <= 0) {
        // Ctrl-D on a terminal ends one read, not the input for good.
        if (!inputIsTerminal_ || count < 0) inputEnded_ = true;
        return false;
    }
    pendingInput_.append(buffer, static_cast<size_t>(count));
    return true;
}

bool TerminalConsole::readLine(std::string& line, bool moveToNewLine) {
    flush();
    leaveKeyMode();
    line.clear();
    bool ended = false;
    for (;;) {
        size_t lineEndAt = pendingInput_.find('\n');
        if (lineEndAt != std::string::npos && lineEndAt <= kMaxLineBytes - line.size()) {
            line.append(pendingInput_, 0, lineEndAt);
            pendingInput_.erase(0, lineEndAt + 1);
            break;
        }
        size_t room = kMaxLineBytes - line.size();
        line.append(pendingInput_, 0, room);
        pendingInput_.erase(0, room);
        if (line.size() >= kMaxLineBytes) break;
        if (!fillInput(-1)) {
            ended = true;
            break;
        }
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (ended && line.empty()) return false;

    if (inputIsTerminal_) {
        // The terminal echoed the line and the Enter; staying on the line means stepping back up.
        if (moveToNewLine) {
            column_ = 1;
        } else if (escapesAllowed_) {
            column_ = columnAfter(column_, line, width_);
            appendOutput("\x1b[A\x1b[" + std::to_string(column_) + "G");
        } else if (outputIsTerminal_) {
            column_ = 1;  // No way back up without escape sequences: the echoed Enter began a new line.
        }
    } else if (moveToNewLine) {
        // Nothing was echoed, so the new line is ours to begin.
        lineEnd();
    }
    return true;
}

std::string TerminalConsole::readTerminalKey(bool wait) {
    if (pendingInput_.empty() && !fillInput(wait ? -1 : 0)) return "";
    unsigned char first = static_cast<unsigned char>(pendingInput_[0]);
    if (first != 0x1b) {
        pendingInput_.erase(0, 1);
        // Terminals send DEL for the Backspace key; scripts expect CHR$(8).
        return first == 127 ? std::string("\b") : std::string(1, static_cast<char>(first));
    }
    size_t length = 1;
    for (;;) {
        if (length == pendingInput_.size() && !fillInput(kSequenceWaitMs)) break;
        if (length == 1 && pendingInput_[1] != '[' && pendingInput_[1] != 'O') break;
        ++length;
        if (length >= kMaxSequenceBytes || isCompleteKeySequence(std::string_view(pendingInput_).substr(0, length)))
            break;
    }
    std::string sequence = pendingInput_.substr(0, length);
    pendingInput_.erase(0, length);
    if (length == 1) return sequence;
    return decodeKeySequence(sequence);
}

void TerminalConsole::waitKey() {
    flush();
    if (inputIsTerminal_) {
        enterKeyMode();
        readTerminalKey(true);
        return;
    }
    // Not a keyboard: one byte stands for the key, and the end of input ends the wait.
    if (pendingInput_.empty()) fillInput(-1);
    if (!pendingInput_.empty()) pendingInput_.erase(0, 1);
}

std::string TerminalConsole::pollKey() {
    // A script polling keys in a loop must see what it printed before.
    if (gState.outputLength > 0) flush();
    if (inputIsTerminal_) {
        enterKeyMode();
        return readTerminalKey(false);
    }
    if (pendingInput_.empty() && !fillInput(0)) return "";
    std::string key(1, pendingInput_[0]);
    pendingInput_.erase(0, 1);
    return key;
}

void TerminalConsole::drainKeys() {
    // Only a keyboard has keys pending: draining a pipe or a file would swallow all of it (or never end).
    if (!inputIsTerminal_) return;
    enterKeyMode();
    pendingInput_.clear();
    for (int reads = 0; reads < 1024 && fillInput(0); ++reads) pendingInput_.clear();
}

void TerminalConsole::flush() { flushOutput(); }

}  // namespace tarnwick
