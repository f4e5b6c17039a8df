// The built-in string functions: lengths, slices, searching, replacing, fields, case and trimming,
// character codes, and the conversions between numbers and text (VAL, STR$, BIN$/HEX$/OCT$, BASE$, FORMAT$).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "eval/builtins.h"
#include "eval/format_using.h"
#include "eval/text_limit.h"
#include "exec/interpreter.h"
#include "runtime/integer_conversions.h"
#include "runtime/reporter.h"
#include "runtime/value_text.h"

namespace tarnwick {
namespace {

// The floor rule for counts and positions: 2.9 counts as 2 and -0.5 as -1.
int64_t floorOf(const Value* v) { return floorToInt64(v->number); }

std::string_view textOf(const Value* v) { return v ? std::string_view(v->text) : std::string_view(); }

Value text(std::string_view s) { return Value::fromText(std::string(s)); }

Value number(double x) { return Value::fromNumber(x); }

int64_t lengthOf(std::string_view s) { return static_cast<int64_t>(s.size()); }

bool isBlankOrTab(char c) { return c == ' ' || c == '\t'; }

Value fnLen(CallContext& c) { return number(static_cast<double>(textOf(c.arg[0]).size())); }

Value fnLeft(CallContext& c) {
    if (!c.arg[0] || !c.arg[1]) return text("");
    const std::string_view s = textOf(c.arg[0]);
    const int64_t n = floorOf(c.arg[1]);
    if (n <= 0 || s.empty()) return text("");
    return text(s.substr(0, static_cast<size_t>(std::min(n, lengthOf(s)))));
}

Value fnRight(CallContext& c) {
    if (!c.arg[0] || !c.arg[1]) return text("");
    const std::string_view s = textOf(c.arg[0]);
    const int64_t n = floorOf(c.arg[1]);
    if (n <= 0 || s.empty()) return text("");
    if (n >= lengthOf(s)) return text(s);
    return text(s.substr(s.size() - static_cast<size_t>(n)));
}

Value fnMid(CallContext& c) {
    if (!c.arg[0] || !c.arg[1]) return text("");
    const std::string_view s = textOf(c.arg[0]);
    const int64_t start = floorOf(c.arg[1]);
    const int64_t count = c.arg[2] ? floorOf(c.arg[2]) : -1;
    if (s.empty() || start <= 0 || start > lengthOf(s) || count == 0) return text("");
    const size_t from = static_cast<size_t>(start - 1);
    return text(count < 0 ? s.substr(from) : s.substr(from, static_cast<size_t>(count)));
}

// Positions count from 1, negative ones from the end (-1 is the last character); the end is inclusive.
Value fnSlice(CallContext& c) {
    if (!c.arg[0] || !c.arg[1]) return text("");
    const std::string_view s = textOf(c.arg[0]);
    const int64_t length = lengthOf(s);
    if (length == 0) return text("");
    const int64_t a = floorOf(c.arg[1]);
    int64_t first = a >= 1 ? a - 1 : a;
    if (first < 0) first += length;
    if (first < 0) first = 0;
    if (first >= length) return text("");
    int64_t last = length;
    if (c.arg[2]) {
        last = floorOf(c.arg[2]);
        if (last < 0) last = length + last + 1;
    }
    last = std::min(last, length);
    if (first >= last) return text("");
    return text(s.substr(static_cast<size_t>(first), static_cast<size_t>(last - first)));
}

// Left to right without overlap; the inserted text is never searched again. The result size is known
// before building, so it is checked against the limit and built in one allocation.
Value fnReplace(CallContext& c) {
    if (!c.arg[0] || !c.arg[1] || !c.arg[2]) return text("");
    const std::string_view s = textOf(c.arg[0]);
    const std::string_view find = textOf(c.arg[1]);
    const std::string_view repl = textOf(c.arg[2]);
    if (s.empty() || find.empty()) return text(s);

    uint64_t matches = 0;
    for (size_t q = s.find(find); q != std::string_view::npos; q = s.find(find, q + find.size())) ++matches;
    if (matches == 0) return text(s);
    const uint64_t kept = s.size() - matches * find.size();
    // Checked in two steps so that the product cannot wrap around.
    const bool tooLong = !repl.empty() && matches > c.interp.maxTextBytes / repl.size();
    const uint64_t size = tooLong ? std::numeric_limits<uint64_t>::max() : kept + matches * repl.size();
    if (!textFits(c.interp, size, "REPLACE$")) return text("");

    std::string out;
    out.reserve(static_cast<size_t>(size));
    size_t p = 0;
    for (size_t q = s.find(find); q != std::string_view::npos; q = s.find(find, p)) {
        out.append(s.substr(p, q - p));
        out.append(repl);
        p = q + find.size();
    }
    out.append(s.substr(p));
    return Value::fromText(std::move(out));
}

// A separator of exactly one space means whitespace mode (runs of blanks and tabs separate, no empty
// fields); any other separator is literal and empty pieces count.
Value fnWord(CallContext& c) {
    if (!c.arg[0] || !c.arg[1]) return text("");
    const std::string_view s = textOf(c.arg[0]);
    const int64_t n = floorOf(c.arg[1]);
    std::string_view sep = textOf(c.arg[2]);
    if (sep.empty()) sep = " ";
    if (n <= 0 || s.empty()) return text("");

    if (sep == " ") {
        int64_t field = 0;
        size_t p = 0;
        while (p < s.size()) {
            while (p < s.size() && isBlankOrTab(s[p])) ++p;
            if (p == s.size()) break;
            size_t end = p;
            while (end < s.size() && !isBlankOrTab(s[end])) ++end;
            if (++field == n) return text(s.substr(p, end - p));
            p = end;
        }
        return text("");
    }

    size_t p = 0;
    for (int64_t field = 1; field < n; ++field) {
        const size_t q = s.find(sep, p);
        if (q == std::string_view::npos) return text("");
        p = q + sep.size();
    }
    const size_t q = s.find(sep, p);
    return text(s.substr(p, q == std::string_view::npos ? std::string_view::npos : q - p));
}

Value fnFormat(CallContext& c) {
    if (!c.arg[0] || !c.arg[1]) return text("");
    if (c.arg[0]->isString()) return text(c.arg[0]->text);
    return Value::fromText(formatUsing(c.arg[0]->number, c.arg[1]->text));
}

// INSTR(s, find) searches from position 1; INSTR(start, s, find) from position start.
Value fnInstr(CallContext& c) {
    const bool hasStart = c.arg[2] != nullptr;
    const Value* sArg = hasStart ? c.arg[1] : c.arg[0];
    const Value* findArg = hasStart ? c.arg[2] : c.arg[1];
    if (!sArg || !findArg) return number(0);
    const std::string_view s = textOf(sArg);
    const std::string_view find = textOf(findArg);
    const int64_t start = hasStart ? floorOf(c.arg[0]) : 1;
    if (start < 1 || start > lengthOf(s) || find.empty() || find.size() > s.size()) return number(0);
    const size_t q = s.find(find, static_cast<size_t>(start - 1));
    return number(q == std::string_view::npos ? 0.0 : static_cast<double>(q + 1));
}

// The start, when given and possible, is the last position at which a match may begin.
Value fnRinstr(CallContext& c) {
    if (!c.arg[0] || !c.arg[1]) return number(0);
    const std::string_view s = textOf(c.arg[0]);
    const std::string_view find = textOf(c.arg[1]);
    if (find.empty() || s.empty() || find.size() > s.size()) return number(0);
    const int64_t lastPossible = lengthOf(s) - lengthOf(find) + 1;
    const int64_t start = c.arg[2] ? floorOf(c.arg[2]) : 0;
    const int64_t p = (start >= 1 && start <= lastPossible) ? start : lastPossible;
    const size_t q = s.rfind(find, static_cast<size_t>(p - 1));
    return number(q == std::string_view::npos ? 0.0 : static_cast<double>(q + 1));
}

// ASCII letters only, so results do not depend on the user's locale.
Value mapCase(CallContext& c, bool upper) {
    std::string s(textOf(c.arg[0]));
    for (char& ch : s) {
        if (upper && ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        if (!upper && ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    }
    return Value::fromText(std::move(s));
}

Value fnUcase(CallContext& c) { return mapCase(c, true); }
Value fnLcase(CallContext& c) { return mapCase(c, false); }

// Only the space character is trimmed (tabs stay); the right end also sheds zero bytes.
std::string_view trimLeft(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return s;
}

std::string_view trimRight(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.remove_suffix(1);
    return s;
}

Value fnTrim(CallContext& c) { return text(trimRight(trimLeft(textOf(c.arg[0])))); }
Value fnLtrim(CallContext& c) { return text(trimLeft(textOf(c.arg[0]))); }
Value fnRtrim(CallContext& c) { return text(trimRight(textOf(c.arg[0]))); }

bool isByteCode(double code) { return code >= 0 && code <= 255; }

Value fnChr(CallContext& c) {
    if (!c.arg[0]) return text("");
    const double code = std::floor(c.arg[0]->number);
    if (!isByteCode(code)) {
        printLine(c.interp.report, "Illegal function call in CHR$ (0..255)");
        return text("");
    }
    return Value::fromText(std::string(1, static_cast<char>(static_cast<unsigned char>(code))));
}

Value fnAsc(CallContext& c) {
    if (!c.arg[0]) return number(0);
    const std::string_view s = textOf(c.arg[0]);
    if (s.empty()) {
        printLine(c.interp.report, "Illegal function call in ASC (empty string)");
        return number(0);
    }
    return number(static_cast<unsigned char>(s.front()));
}

Value fnVal(CallContext& c) {
    if (!c.arg[0]) return number(0);
    if (c.arg[0]->isString()) return number(parseNumber(c.arg[0]->text));
    return number(c.arg[0]->number);
}

Value fnStr(CallContext& c) {
    if (!c.arg[0]) return text("");
    return Value::fromText(formatNumber(c.arg[0]->number));
}

// Repeats by doubling, so long results take a few large copies rather than one append per repetition.
std::string repeatText(std::string_view unit, uint64_t times) {
    const size_t total = static_cast<size_t>(unit.size() * times);
    std::string out;
    out.reserve(total);
    out.append(unit);
    while (out.size() < total) out.append(out, 0, std::min(out.size(), total - out.size()));
    return out;
}

Value fnString(CallContext& c) {
    if (!c.arg[0] || !c.arg[1]) return text("");
    const int64_t n = floorOf(c.arg[0]);
    std::string unit;
    if (c.arg[1]->isString()) {
        unit = c.arg[1]->text;
    } else {
        const double code = std::floor(c.arg[1]->number);
        if (isByteCode(code)) unit.assign(1, static_cast<char>(static_cast<unsigned char>(code)));
    }
    if (n <= 0 || unit.empty()) return text("");
    const uint64_t times = static_cast<uint64_t>(n);
    // Checked in two steps so that the product cannot wrap around.
    const bool tooLong = times > c.interp.maxTextBytes / unit.size();
    if (!textFits(c.interp, tooLong ? std::numeric_limits<uint64_t>::max() : times * unit.size(), "STRING$")) {
        return text("");
    }
    return Value::fromText(repeatText(unit, times));
}

Value fnSpace(CallContext& c) {
    if (!c.arg[0]) return text("");
    const int64_t n = floorOf(c.arg[0]);
    if (n < 1) return text("");
    if (!textFits(c.interp, static_cast<uint64_t>(n), "SPACE$")) return text("");
    return Value::fromText(std::string(static_cast<size_t>(n), ' '));
}

// BIN$, HEX$ and OCT$: the two's-complement bit pattern of the value rounded half to even, in a base of
// 2^bitsPerDigit. With a digit count the lowest digits are kept and zeros pad on the left.
Value radixText(CallContext& c, unsigned bitsPerDigit, std::string_view functionName) {
    if (!c.arg[0]) return text("");
    const uint64_t pattern = static_cast<uint64_t>(nearestInt64(c.arg[0]->number));
    const uint64_t mask = (uint64_t{1} << bitsPerDigit) - 1;
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    const auto digitAt = [&](uint64_t i) {
        const uint64_t shift = i * bitsPerDigit;
        return shift < 64 ? kDigits[(pattern >> shift) & mask] : '0';
    };

    const int64_t width = c.arg[1] ? floorOf(c.arg[1]) : 0;
    uint64_t count = 0;
    if (width > 0) {
        if (!textFits(c.interp, static_cast<uint64_t>(width), functionName)) return text("");
        count = static_cast<uint64_t>(width);
    } else {
        count = 1;
        while (count * bitsPerDigit < 64 && (pattern >> (count * bitsPerDigit)) != 0) ++count;
    }
    std::string out(static_cast<size_t>(count), '0');
    for (uint64_t i = 0; i < count && i * bitsPerDigit < 64; ++i) out[static_cast<size_t>(count - 1 - i)] = digitAt(i);
    return Value::fromText(std::move(out));
}

Value fnBin(CallContext& c) { return radixText(c, 1, "BIN$"); }
Value fnHex(CallContext& c) { return radixText(c, 4, "HEX$"); }
Value fnOct(CallContext& c) { return radixText(c, 3, "OCT$"); }

// Any base from 2 to 36 with a minus sign in front of the magnitude; the width pads the digits only.
Value fnBase(CallContext& c) {
    if (!c.arg[0] || !c.arg[1]) return text("");
    const int64_t base = floorOf(c.arg[1]);
    if (base < 2 || base > 36) {
        printLine(c.interp.report, "Base out of range in BASE$ (must be 2..36)");
        return text("");
    }
    const int64_t v = truncateToInt64(c.arg[0]->number);
    const int64_t width = c.arg[2] ? floorOf(c.arg[2]) : 0;
    if (width > 0 && !textFits(c.interp, static_cast<uint64_t>(width), "BASE$")) return text("");

    constexpr std::string_view kDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // The magnitude in unsigned arithmetic, so that the most negative value has one too.
    uint64_t m = v < 0 ? uint64_t{0} - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    const uint64_t b = static_cast<uint64_t>(base);
    std::string digits;
    do {
        digits += kDigits[m % b];
        m /= b;
    } while (m != 0);
    const size_t padded = static_cast<size_t>(std::max<int64_t>(width, 0));
    if (padded > digits.size()) digits.append(padded - digits.size(), '0');
    if (v < 0) digits += '-';
    return Value::fromText(std::string(digits.rbegin(), digits.rend()));
}

constexpr BuiltinEntry kStringBuiltins[] = {
    {"len", fnLen},         {"left$", fnLeft},      {"right$", fnRight},     {"mid$", fnMid},
    {"slice$", fnSlice},    {"replace$", fnReplace}, {"word$", fnWord},      {"token$", fnWord},
    {"format$", fnFormat},  {"instr", fnInstr},     {"rinstr", fnRinstr},    {"instrrev", fnRinstr},
    {"ucase$", fnUcase},    {"lcase$", fnLcase},    {"trim$", fnTrim},       {"ltrim$", fnLtrim},
    {"rtrim$", fnRtrim},    {"chr$", fnChr},        {"asc", fnAsc},          {"val", fnVal},
    {"cnum", fnVal},        {"str$", fnStr},        {"string$", fnString},   {"space$", fnSpace},
    {"spc$", fnSpace},      {"bin$", fnBin},        {"bin", fnBin},          {"hex$", fnHex},
    {"hex", fnHex},         {"oct$", fnOct},        {"oct", fnOct},          {"base$", fnBase},
};

}  // namespace

std::span<const BuiltinEntry> stringBuiltins() { return kStringBuiltins; }

}  // namespace tarnwick
