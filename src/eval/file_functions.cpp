// The file functions EOF, LOF, TELL / LOC / SEEK, FREEFILE and FILEEXISTS. A bad or closed channel is reported
// and answered with a default (EOF true, the others 0), and the run goes on.
#include <string_view>

#include "eval/builtins.h"
#include "exec/exec_support.h"
#include "exec/file_channels.h"
#include "runtime/reporter.h"
#include "runtime/text_folding.h"

namespace tarnwick {

namespace {

// The open file of the channel in the first argument; nullptr after the message, or without an argument.
PlatformFile* channelArgument(CallContext& call) {
    if (call.arg[0] == nullptr) return nullptr;
    return openChannelFile(call.interp, floorToInt64(call.arg[0]->number));
}

Value eofFunction(CallContext& call) {
    if (call.arg[0] == nullptr) return Value::fromBoolean(false);
    PlatformFile* file = channelArgument(call);
    return Value::fromBoolean(file == nullptr || file->atEnd());
}

Value lofFunction(CallContext& call) {
    PlatformFile* file = channelArgument(call);
    const int64_t length = file != nullptr ? file->length() : 0;
    return Value::fromNumber(length > 0 ? static_cast<double>(length) : 0.0);
}

Value positionFunction(CallContext& call) {
    PlatformFile* file = channelArgument(call);
    const int64_t position = file != nullptr ? file->position() : 0;
    return Value::fromNumber(position > 0 ? static_cast<double>(position) : 0.0);
}

Value freefileFunction(CallContext& call) {
    for (int64_t n = 1; n <= kFileChannelCount; ++n) {
        if (call.interp.channels.at(n).mode == ChannelMode::Closed) return Value::fromNumber(static_cast<double>(n));
    }
    printLine(call.interp.report, "Too many open files (no free channel)");
    return Value::fromNumber(0);
}

Value fileexistsFunction(CallContext& call) {
    if (call.arg[0] == nullptr) return Value::fromBoolean(false);
    const std::string_view path = trimBlanks(call.arg[0]->text);
    return Value::fromBoolean(!path.empty() && fileReadable(path));
}

constexpr BuiltinEntry kFileBuiltins[] = {
    {"eof", eofFunction},           {"lof", lofFunction},           {"tell", positionFunction},
    {"loc", positionFunction},      {"seek", positionFunction},     {"freefile", freefileFunction},
    {"fileexists", fileexistsFunction},
};

}  // namespace

std::span<const BuiltinEntry> fileBuiltins() { return kFileBuiltins; }

}  // namespace tarnwick
