// The console statements. PRINT colours every value by its type (numbers yellow, booleans green or red,
// complex cyan, rational magenta) and texts in the recorded colours, which it restores after each value.
#include "exec/console_statements.h"

#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "eval/text_limit.h"
#include "eval/format_using.h"
#include "exec/exec_support.h"
#include "exec/file_statements.h"
#include "runtime/text_folding.h"

namespace tarnwick {

namespace {

constexpr int kFalseColour = 12;
constexpr int kTrueColour = 10;
constexpr int kRationalColour = 13;
constexpr int kComplexColour = 11;
constexpr int kNumberColour = 14;
constexpr int kDefaultColour = 7;

struct ColourName {
    std::string_view name;
    int number;
};

// "white" and "gray" are 7, the same as any name not listed ("grey" among them).
constexpr std::array<ColourName, 17> kColourNames{{
    {"black", 0},     {"blue", 1},          {"green", 2},        {"cyan", 3},      {"red", 4},
    {"magenta", 5},   {"brown", 6},         {"white", 7},        {"gray", 7},      {"darkgray", 8},
    {"lightblue", 9}, {"lightgreen", 10},   {"lightcyan", 11},   {"lightred", 12}, {"lightmagenta", 13},
    {"yellow", 14},   {"brightwhite", 15},
}};

int colourOfName(std::string_view text) {
    const std::string lower = lowerAscii(trimBlanks(text));
    for (const ColourName& entry : kColourNames)
        if (entry.name == lower) return entry.number;
    return kDefaultColour;
}

int colourOfExpression(Interpreter& interp, const ExprCode* code) {
    if (!code) return colourIndexOf(nullptr);
    const Value value = valueOf(interp, code);
    return colourIndexOf(&value);
}

void writeBlanks(Console& console, int64_t count) {
    static const std::string blanks(256, ' ');
    while (count > 0) {
        const int64_t chunk = count < 256 ? count : 256;
        console.write(std::string_view(blanks).substr(0, static_cast<size_t>(chunk)));
        count -= chunk;
    }
}

void printValue(Interpreter& interp, const Value& value, const std::string& format) {
    Console& console = *interp.report.console;
    std::string text;
    if (!format.empty()) {
        if (value.isString()) console.write(value.text);
        else console.write(formatUsing(value.number, format));
    } else if (value.isBoolean) {
        const bool truth = value.number != 0.0;
        console.setColours(truth ? kTrueColour : kFalseColour, kKeepColour);
        console.write(truth ? "true" : "false");
    } else if (value.isRational) {
        console.setColours(kRationalColour, kKeepColour);
        console.write(rationalDisplay(interp.report, value.numerator, value.denominator));
    } else if (value.isComplex) {
        console.setColours(kComplexColour, kKeepColour);
        console.write(complexDisplay(value.number, value.imaginary));
    } else if (value.isNumber) {
        console.setColours(kNumberColour, kKeepColour);
        appendNumber(text, value.number);
        console.write(text);
    } else {
        // Black text on the recorded background would be invisible on the usual black console.
        console.setColours(interp.currentForeground == 0 ? kDefaultColour : interp.currentForeground,
                           interp.currentBackground);
        console.write(value.text);
    }
    console.setColours(interp.currentForeground, interp.currentBackground);
}

// Fields of an INPUT line: a double quote toggles quoting and is dropped, a comma outside quotes ends a
// field, and each field is trimmed of blanks. An empty line gives one empty field.
std::vector<std::string> splitFields(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    auto endField = [&] {
        const size_t first = field.find_first_not_of(' ');
        fields.push_back(first == std::string::npos ? std::string()
                                                    : field.substr(first, field.find_last_not_of(' ') - first + 1));
        field.clear();
    };
    for (char c : line) {
        if (c == '"') quoted = !quoted;
        else if (c == ',' && !quoted) endField();
        else field.push_back(c);
    }
    endField();
    return fields;
}

// A string variable (a name ending in "$", or declared AS STRING) takes the field as text; any other name takes
// its number (0 when it is none).
void assignField(Interpreter& interp, const InputRecord& stmt, size_t i, const std::string* field) {
    const int id = stmt.variableIds[i];
    if (isStringVariable(interp.variables, id)) storeText(interp.variables, id, field ? *field : std::string());
    else storeNumber(interp.variables, id, field ? parseNumber(*field) : 0.0);
}

}  // namespace

int colourIndexOf(const Value* value) {
    if (!value) return kDefaultColour;
    if (value->isString()) return colourOfName(value->text);
    // Taken modulo 16 in floating point, so that even numbers beyond the integer range name the right colour;
    // an infinity or NaN names no colour and gives the default.
    if (!std::isfinite(value->number)) return kDefaultColour;
    const double colour = std::fmod(std::floor(value->number), 16.0);
    return static_cast<int>(colour < 0 ? colour + 16.0 : colour);
}

void setForeground(Interpreter& interp, int colour) {
    interp.currentForeground = colour;
    interp.report.console->setColours(colour, kKeepColour);
}

bool executePrint(Interpreter& interp, const PrintRecord& stmt) {
    if (stmt.channel) return executePrintToFile(interp, stmt);
    Console& console = *interp.report.console;
    // An empty format text, or a numeric one (which has no text), counts as no USING at all.
    std::string format;
    if (stmt.format) format = valueOf(interp, stmt.format).text;
    for (const PrintItemRecord& item : stmt.items) {
        if (item.isTab) {
            const int64_t n = floorToInt64(valueOf(interp, item.value).number);
            console.moveToColumn(clampToInt(n < 1 ? 1 : n));
        } else if (item.isSpc) {
            // The blanks of SPC are a built text like any other, with the same limit. (TAB needs none: it never
            // moves past the console's width.)
            const int64_t count = floorToInt64(valueOf(interp, item.value).number);
            if (count > 0 && !textFits(interp, static_cast<uint64_t>(count), "SPC")) return true;
            writeBlanks(console, count);
        } else if (item.isColour) {
            // Affects the console only until the next value, which sets the recorded colours again.
            const int foreground = colourOfExpression(interp, item.value);
            const int background = item.secondValue ? colourOfExpression(interp, item.secondValue) : kKeepColour;
            console.setColours(foreground, background);
        } else {
            printValue(interp, valueOf(interp, item.value), format);
        }
        if (item.separator == PrintSeparator::Comma) console.nextZone();
    }
    if (!stmt.trailingSeparator) console.lineEnd();
    return false;
}

bool executeInput(Interpreter& interp, InputRecord& stmt) {
    if (stmt.variableIds.size() != stmt.names.size()) {
        stmt.variableIds.clear();
        for (const std::string& name : stmt.names) stmt.variableIds.push_back(variableId(interp.variables, name));
    }
    if (stmt.channel) return executeInputFromFile(interp, stmt);
    if (interp.batchMode) {
        for (size_t i = 0; i < stmt.names.size(); ++i) {
            if (isStringVariable(interp.variables, stmt.variableIds[i]))
                storeText(interp.variables, stmt.variableIds[i], "test");
            else storeNumber(interp.variables, stmt.variableIds[i], 1.0);
        }
        return false;
    }
    Console& console = *interp.report.console;
    const bool wholeLine = stmt.names.size() == 1 && isStringVariable(interp.variables, stmt.variableIds[0]);
    std::vector<std::string> fields;
    std::string line;
    for (;;) {
        if (!stmt.prompt.empty()) console.write(stmt.prompt);
        if (stmt.question) console.write("? ");
        if (!console.readLine(line, !stmt.noLineEnd)) {
            // Input has ended: asking again would never be answered. The names that got no field of the
            // last line typed receive "" or 0, and the run goes on.
            if (!stmt.noLineEnd) console.lineEnd();
            break;
        }
        if (wholeLine) {
            storeText(interp.variables, stmt.variableIds[0], line);
            return false;
        }
        fields = splitFields(line);
        if (fields.size() >= stmt.names.size()) break;
        printLine(interp.report, "?Redo from start");
    }
    for (size_t i = 0; i < stmt.names.size(); ++i) assignField(interp, stmt, i, i < fields.size() ? &fields[i] : nullptr);
    return false;
}

bool executeCls(Interpreter& interp) {
    if (!interp.batchMode) interp.report.console->clear();
    return false;
}

bool executeLocate(Interpreter& interp, const TwoOperandRecord& stmt) {
    const int64_t row = floorToInt64(valueOf(interp, stmt.first).number);
    const int64_t column = floorToInt64(valueOf(interp, stmt.second).number);
    interp.report.console->moveCursor(clampToInt(row < 1 ? 1 : row), clampToInt(column < 1 ? 1 : column));
    return false;
}

bool executeColor(Interpreter& interp, const TwoOperandRecord& stmt) {
    interp.currentForeground = colourOfExpression(interp, stmt.first);
    if (!stmt.second) {
        interp.report.console->setColours(interp.currentForeground, kKeepColour);
        return false;
    }
    interp.currentBackground = colourOfExpression(interp, stmt.second);
    interp.report.console->setColours(interp.currentForeground, interp.currentBackground);
    return false;
}

// INVERSE and NORMAL leave the recorded colours alone: the next printed value sets them again.
bool executeInverse(Interpreter& interp) {
    if (!interp.batchMode) interp.report.console->setColours(0, 7);
    return false;
}

bool executeNormal(Interpreter& interp) {
    if (!interp.batchMode) interp.report.console->setColours(7, 0);
    return false;
}

}  // namespace tarnwick
