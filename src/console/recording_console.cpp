// A console that logs what is done to it and reads scripted input, for tests.
#include "console/recording_console.h"

#include "console/console_layout.h"

namespace tarnwick {

// A colour equal to kKeepColour leaves that colour as it was; any other value is stored through
// consoleColourNumber. The Colours event carries both colours as they stand after the change.
void RecordingConsole::setColours(int foreground, int background) {
    if (foreground != kKeepColour) foreground_ = consoleColourNumber(foreground);
    if (background != kKeepColour) background_ = consoleColourNumber(background);
    events.push_back({ConsoleEventKind::Colours, "", foreground_, background_});
}

void RecordingConsole::clear() {
    column_ = 1;
    events.push_back({ConsoleEventKind::Clear, "", foreground_, background_});
}

void RecordingConsole::moveCursor(int row, int column) {
    // The column is clamped to 1..width_ so that column() stays on the line, but the event keeps
    // the row and column as asked. With width 80, moveCursor(3, 95) sets column_ to 80 and logs
    // column 95.
    column_ = column < 1 ? 1 : (column > width_ ? width_ : column);
    events.push_back({ConsoleEventKind::MoveCursor, "", foreground_, background_, row, column});
}

void RecordingConsole::write(std::string_view text) {
    // Empty text adds no event, so output() and the log are unchanged by it.
    if (text.empty()) return;
    column_ = columnAfter(column_, text, width_);
    events.push_back({ConsoleEventKind::Text, std::string(text), foreground_, background_});
}

void RecordingConsole::lineEnd() {
    column_ = 1;
    events.push_back({ConsoleEventKind::LineEnd, "", foreground_, background_});
}

void RecordingConsole::nextZone() { advanceToNextZone(*this); }

void RecordingConsole::moveToColumn(int n) { advanceToColumn(*this, n); }

bool RecordingConsole::readLine(std::string& line, bool moveToNewLine) {
    // Once the scripted lines are used up, readLine logs nothing and reports the end of input.
    if (inputLines.empty()) return false;
    line = inputLines.front();
    inputLines.pop_front();
    // Without a move to a new line, the column advances past the line, as if it had been echoed at
    // the cursor.
    column_ = moveToNewLine ? 1 : columnAfter(column_, line, width_);
    events.push_back({ConsoleEventKind::ReadLine, line, foreground_, background_});
    return true;
}

void RecordingConsole::waitKey() {
    std::string key;
    // No scripted key means an empty key is logged and nothing blocks.
    if (!keys.empty()) {
        key = keys.front();
        keys.pop_front();
    }
    events.push_back({ConsoleEventKind::WaitKey, key, foreground_, background_});
}

std::string RecordingConsole::pollKey() {
    std::string key;
    if (!keys.empty()) {
        key = keys.front();
        keys.pop_front();
    }
    // Returns the empty string when no key is scripted.
    events.push_back({ConsoleEventKind::PollKey, key, foreground_, background_});
    return key;
}

void RecordingConsole::drainKeys() {
    keys.clear();
    events.push_back({ConsoleEventKind::DrainKeys, "", foreground_, background_});
}

std::string RecordingConsole::output() const {
    std::string text;
    for (const ConsoleEvent& event : events) {
        // Only Text and LineEnd events count, so lines handed out by readLine never appear in the
        // output.
        if (event.kind == ConsoleEventKind::Text) text += event.text;
        if (event.kind == ConsoleEventKind::LineEnd) text += '\n';
    }
    return text;
}

}  // namespace tarnwick
