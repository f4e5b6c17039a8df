// Runs one script test: starts the interpreter on a .trw file and compares everything it shows (standard
// output and standard error together) and its exit status with the expectations written in the script.
//
//   script_test_runner <tarnwick binary> <script.trw>
//
// Directives are comment lines in the script (see tests/README.md):
//   ' expect: TEXT        one line of expected output, in order (' expect: alone is an empty line)
//   ' stdin: TEXT         one line of standard input (none at all: standard input is /dev/null)
//   ' args: ARGUMENTS     the arguments instead of "--batch {script}"; "..." groups blanks, "" is empty
//   ' exit: N             the expected exit status (default 0)
//   ' no-final-line-end   the last expected line is not followed by a line end
//   ' scratch-dir         run in a new empty directory, removed with everything in it afterwards
// {script} stands for the script's file name and {dir} for its directory; the interpreter runs in
// that directory (with ' scratch-dir, {script} is the script's full path).
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ScriptTest {
    std::vector<std::string> expectedLines;
    std::vector<std::string> stdinLines;
    std::string arguments = "--batch {script}";
    int expectedExit = 0;
    bool finalLineEnd = true;
    bool scratchDir = false;
};

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The text after `directive` in `line` (one blank after the colon dropped), or false when absent.
bool directiveValue(const std::string& line, const std::string& directive, std::string& value) {
    size_t at = line.find("' " + directive + ":");
    if (at == std::string::npos) return false;
    value = line.substr(at + directive.size() + 3);
    if (!value.empty() && value[0] == ' ') value.erase(0, 1);
    return true;
}

ScriptTest readDirectives(const std::string& source, const std::string& scriptName, const std::string& dir) {
    ScriptTest test;
    std::istringstream lines(source);
    std::string line, value;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (directiveValue(line, "expect", value)) {
            test.expectedLines.push_back(replaceAll(replaceAll(value, "{script}", scriptName), "{dir}", dir));
        } else if (directiveValue(line, "stdin", value)) {
            test.stdinLines.push_back(value);
        } else if (directiveValue(line, "args", value)) {
            test.arguments = value;
        } else if (directiveValue(line, "exit", value)) {
            test.expectedExit = std::atoi(value.c_str());
        } else if (line.find("' no-final-line-end") != std::string::npos) {
            test.finalLineEnd = false;
        } else if (line.find("' scratch-dir") != std::string::npos) {
            test.scratchDir = true;
        }
    }
    return test;
}

// Splits at blanks; a double-quoted part may hold blanks, and "" on its own is an empty argument.
std::vector<std::string> splitArguments(const std::string& text) {
    std::vector<std::string> arguments;
    std::string current;
    bool inArgument = false, quoted = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            inArgument = true;
        } else if (c == ' ' && !quoted) {
            if (inArgument) arguments.push_back(current);
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument) arguments.push_back(current);
    return arguments;
}

// Runs the interpreter and gives what it showed; `status` receives the wait status.
std::string runInterpreter(const std::string& binary, const std::vector<std::string>& arguments,
                           const std::string& dir, const std::vector<std::string>& stdinLines, int& status) {
    int input = -1;
    if (stdinLines.empty()) {
        input = open("/dev/null", O_RDONLY);
    } else {
        FILE* file = std::tmpfile();
        if (!file) {
            std::perror("script_test_runner");
            std::exit(2);
        }
        for (const std::string& line : stdinLines) std::fprintf(file, "%s\n", line.c_str());
        std::fflush(file);
        input = dup(fileno(file));
        std::fclose(file);
        lseek(input, 0, SEEK_SET);
    }
    int output[2];
    if (input < 0 || pipe(output) != 0) {
        std::perror("script_test_runner");
        std::exit(2);
    }
    pid_t child = fork();
    if (child == 0) {
        if (chdir(dir.c_str()) != 0) _exit(127);
        dup2(input, STDIN_FILENO);
        dup2(output[1], STDOUT_FILENO);
        dup2(output[1], STDERR_FILENO);
        close(output[0]);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(binary.c_str()));
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    close(output[1]);
    close(input);
    std::string shown;
    char buffer[4096];
    ssize_t count;
    while ((count = read(output[0], buffer, sizeof buffer)) != 0) {
        if (count > 0) shown.append(buffer, static_cast<size_t>(count));
        else if (errno != EINTR) break;
    }
    close(output[0]);
    waitpid(child, &status, 0);
    return shown;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// A line as it can be read in a listing: control bytes written out, the ends of the line marked.
std::string visible(const std::string& line) {
    std::string shown = "|";
    for (unsigned char c : line) {
        if (c == '\x1b') shown += "\\e";
        else if (c == '\t') shown += "\\t";
        else if (c == '\r') shown += "\\r";
        else if (c < 0x20) shown += "\\x" + std::string(1, "0123456789abcdef"[c >> 4]) + "0123456789abcdef"[c & 15];
        else shown += static_cast<char>(c);
    }
    return shown + "|";
}

void printListing(const std::string& title, const std::vector<std::string>& lines, size_t firstDifference) {
    std::cout << title << "\n";
    for (size_t i = 0; i < lines.size(); ++i)
        std::cout << (i == firstDifference ? "> " : "  ") << i + 1 << "\t" << visible(lines[i]) << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: script_test_runner <tarnwick binary> <script.trw>\n";
        return 2;
    }
    char resolved[PATH_MAX];
    if (!realpath(argv[1], resolved)) {
        std::cerr << "no interpreter at " << argv[1] << "\n";
        return 2;
    }
    std::string binary = resolved;
    if (!realpath(argv[2], resolved)) {
        std::cerr << "no script at " << argv[2] << "\n";
        return 2;
    }
    std::string scriptPath = resolved;
    std::string dir = scriptPath.substr(0, scriptPath.rfind('/'));
    std::string scriptName = scriptPath.substr(dir.size() + 1);

    std::ifstream file(scriptPath, std::ios::binary);
    std::string source((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ScriptTest test = readDirectives(source, scriptName, dir);

    // A test that writes files runs in a directory of its own, so that nothing is left behind.
    std::string workDir = dir;
    if (test.scratchDir) {
        std::string pattern = (std::filesystem::temp_directory_path() / "tarnwick-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("script_test_runner");
            return 2;
        }
        workDir = pattern;
    }
    const std::string scriptArgument = test.scratchDir ? scriptPath : scriptName;
    std::vector<std::string> arguments = splitArguments(test.arguments);
    for (std::string& argument : arguments)
        argument = replaceAll(replaceAll(argument, "{script}", scriptArgument), "{dir}", dir);

    std::string expected;
    for (size_t i = 0; i < test.expectedLines.size(); ++i) {
        if (i > 0) expected += '\n';
        expected += test.expectedLines[i];
    }
    if (test.finalLineEnd && !test.expectedLines.empty()) expected += '\n';

    int status = 0;
    std::string actual = runInterpreter(binary, arguments, workDir, test.stdinLines, status);
    if (test.scratchDir) {
        std::error_code ignored;
        std::filesystem::remove_all(workDir, ignored);
    }

    bool passed = true;
    if (actual != expected) {
        passed = false;
        std::vector<std::string> expectedLines = splitLines(expected), actualLines = splitLines(actual);
        size_t first = 0;
        while (first < expectedLines.size() && first < actualLines.size() && expectedLines[first] == actualLines[first])
            ++first;
        if (first < expectedLines.size() || first < actualLines.size())
            std::cout << "Output differs (first at line " << first + 1 << "):\n";
        else
            std::cout << "Output differs in its final line end:\n";
        printListing("--- expected", expectedLines, first);
        printListing("+++ actual", actualLines, first);
        bool expectedEnd = !expected.empty() && expected.back() == '\n';
        bool actualEnd = !actual.empty() && actual.back() == '\n';
        if (expectedEnd != actualEnd)
            std::cout << "The output " << (actualEnd ? "ends" : "does not end") << " with a line end; the test expects "
                      << (expectedEnd ? "one" : "none") << ".\n";
    }
    if (WIFSIGNALED(status)) {
        passed = false;
        std::cout << "The interpreter was ended by signal " << WTERMSIG(status) << ".\n";
    } else if (WEXITSTATUS(status) != test.expectedExit) {
        passed = false;
        std::cout << "Exit status " << WEXITSTATUS(status) << ", expected " << test.expectedExit << ".\n";
    }
    return passed ? 0 : 1;
}
