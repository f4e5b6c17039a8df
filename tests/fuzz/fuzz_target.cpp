// The in-process fuzz target: one input is a whole script, taken through tokenizing, parsing and a batch run
// on a console that discards its output. Built with libFuzzer by `make fuzz`, and with replay_main.cpp into
// the test that replays every saved input in tests/fuzz/regressions/.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "console/console.h"
#include "console/console_layout.h"
#include "driver/large_stack.h"
#include "driver/run_script.h"
#include "exec/interpreter.h"

namespace {

// Enough for every loop and recursion a short input can write to show its effect, few enough that an
// endless loop ends well inside the fuzzer's time limit for one input.
constexpr uint64_t kStatementBudget = 200000;
// Texts stop growing at 16 MB instead of 256 MB: the limit's message and stop are still reached, but an input
// that doubles a text up to the limit takes milliseconds instead of many seconds under the sanitizers.
constexpr size_t kMaxTextBytes = size_t{16} << 20;
// Smaller than the interpreter's own stack: a sanitizer clears the shadow of the whole stack when the thread
// ends, which at full size would cost more than most runs. The procedure-call guard measures the stack it
// is given, so deep recursion still ends with its message instead of an overflow.
constexpr size_t kStackBytes = size_t{256} << 20;

// Output goes nowhere, but the column is kept so that zones and TAB behave as on a real console. There is no
// input: every read finds its end, so no statement waits.
class DiscardingConsole final : public tarnwick::Console {
public:
    void setColours(int, int) override {}
    void clear() override { column_ = 1; }
    void moveCursor(int, int column) override { column_ = column < 1 ? 1 : column > width() ? width() : column; }
    void write(std::string_view text) override { column_ = tarnwick::columnAfter(column_, text, width()); }
    void lineEnd() override { column_ = 1; }
    int column() const override { return column_; }
    int width() const override { return tarnwick::kDefaultWidth; }
    void nextZone() override { tarnwick::advanceToNextZone(*this); }
    void moveToColumn(int n) override { tarnwick::advanceToColumn(*this, n); }
    bool readLine(std::string&, bool) override { return false; }
    void waitKey() override {}
    std::string pollKey() override { return ""; }
    void drainKeys() override {}
    void flush() override {}

private:
    int column_ = 1;
};

// Files that scripts create land in a directory of the fuzzer's own, never among the sources.
void enterScratchDirectory() {
    static bool entered = false;
    if (entered) return;
    entered = true;
    char pattern[] = "/tmp/tarnwick-fuzz-XXXXXX";
    if (mkdtemp(pattern) && chdir(pattern) == 0) return;
    abort();  // Running scripts among the caller's files is not an option.
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    enterScratchDirectory();
    const std::string source(reinterpret_cast<const char*>(data), size);
    DiscardingConsole console;
    tarnwick::Interpreter interp;
    interp.report.console = &console;
    interp.batchMode = true;
    interp.statementsLeft = kStatementBudget;
    interp.systemEndsProcess = false;
    interp.maxTextBytes = kMaxTextBytes;
    // A deep stack of its own, as in the interpreter process, so that the parser's nesting limits hold.
    tarnwick::runOnLargeStack([&] { tarnwick::runScript(interp, source); }, kStackBytes);
    return 0;
}
