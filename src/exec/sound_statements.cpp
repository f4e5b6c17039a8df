// Sound, timing and alerts. The statements decide what is heard and for how long; the platform's sound
// output (console/sound_output.h) makes it heard. Batch mode skips the waits and turns ALERT into a plain
// line, but tones and sounds still play.
#include "exec/sound_statements.h"

#include <string>
#include <string_view>

#include "exec/exec_support.h"
#include "runtime/text_folding.h"
#include "runtime/value_text.h"

namespace tarnwick {

namespace {

constexpr int kBeepFrequency = 1000;
constexpr int64_t kBeepMilliseconds = 250;
// The frequencies a tone can have; any other passes its duration in silence.
constexpr int64_t kLowestTone = 37;
constexpr int64_t kHighestTone = 32767;

constexpr int kAlertForeground = 7;
constexpr int kAlertBackground = 4;
constexpr int kNormalForeground = 7;
constexpr int kNormalBackground = 0;

// What a message or file operand says: a text as it is, any numeric value (booleans included) as its number.
std::string operandText(Interpreter& interp, const ExprCode* code) {
    Value value = valueOf(interp, code);
    return value.isString() ? std::move(value.text) : formatNumber(value.number);
}

// The waits block the program, so whatever it printed so far must be on the screen first.
SoundOutput* soundReadyToBlock(Interpreter& interp) {
    interp.report.console->flush();
    return interp.sound;
}

bool endsWithWaveExtension(std::string_view file) {
    return file.size() >= 4 && lowerAscii(file.substr(file.size() - 4)) == ".wav";
}

}  // namespace

bool executeBeep(Interpreter& interp) {
    if (SoundOutput* sound = soundReadyToBlock(interp)) sound->tone(kBeepFrequency, kBeepMilliseconds);
    return false;
}

namespace {

bool executeSound(Interpreter& interp, const SoundRecord& stmt) {
    const int64_t frequency = floorToInt64(valueOf(interp, stmt.first).number);
    // NaN counts as 0 here, so a NaN duration makes no sound; an infinite one waits for as long as it says.
    const int64_t milliseconds = floorToInt64(valueOf(interp, stmt.second).number);
    if (milliseconds < 1) return false;
    SoundOutput* sound = soundReadyToBlock(interp);
    if (!sound) return false;
    if (frequency >= kLowestTone && frequency <= kHighestTone) {
        sound->tone(static_cast<int>(frequency), milliseconds);
    } else {
        sound->pause(milliseconds);
    }
    return false;
}

bool executeSleep(Interpreter& interp, const SoundRecord& stmt) {
    if (!stmt.first) {
        if (!interp.batchMode) interp.report.console->waitKey();
        return false;
    }
    const double duration = valueOf(interp, stmt.first).number;
    // Written so that NaN, too, waits for nothing.
    if (interp.batchMode || !(duration > 0.0)) return false;
    const int64_t milliseconds = floorToInt64(duration);
    SoundOutput* sound = soundReadyToBlock(interp);
    if (sound && milliseconds > 0) sound->pause(milliseconds);
    return false;
}

bool executePlaySound(Interpreter& interp, const SoundRecord& stmt) {
    const std::string file(trimBlanks(operandText(interp, stmt.first)));
    const std::string option = stmt.second ? lowerAscii(trimBlanks(operandText(interp, stmt.second))) : "sync";
    SoundOutput* sound = soundReadyToBlock(interp);
    if (!sound) return false;
    const bool loop = option == "loop";
    const bool async = option == "async";
    if (file.empty()) {
        sound->stopWave();
        sound->closeMedia();
        return false;
    }
    if (endsWithWaveExtension(file)) {
        sound->playWave(file, loop ? WaveMode::Loop : async ? WaveMode::Async : WaveMode::Sync);
        return false;
    }
    // Other files go to the media device, which holds one file at a time.
    sound->closeMedia();
    if (!sound->openMedia(file)) {
        printLine(interp.report, "Error playing audio file: " + file);
        return false;
    }
    sound->playMedia(loop, !loop && !async);
    if (!loop && !async) sound->closeMedia();
    return false;
}

// The alert shows on the console colours directly: the recorded colours stay, so the next coloured output
// sets them again.
bool executeAlert(Interpreter& interp, const SoundRecord& stmt) {
    const std::string message = operandText(interp, stmt.first);
    if (interp.batchMode) {
        printLine(interp.report, "[ALERTA] " + message);
        return false;
    }
    executeBeep(interp);
    Console& console = *interp.report.console;
    console.lineEnd();
    console.setColours(kAlertForeground, kAlertBackground);
    printLine(interp.report, " [!] ALERTA: " + message + " ");
    console.setColours(kNormalForeground, kNormalBackground);
    printLine(interp.report, " (Pulsa una tecla para continuar...)");
    console.waitKey();
    return false;
}

}  // namespace

bool executeSoundStatement(Interpreter& interp, const SoundRecord& stmt) {
    switch (stmt.op) {
        case SoundOp::Sound:
            return executeSound(interp, stmt);
        case SoundOp::PlaySound:
            return executePlaySound(interp, stmt);
        case SoundOp::Sleep:
            return executeSleep(interp, stmt);
        case SoundOp::Alert:
            return executeAlert(interp, stmt);
    }
    return false;
}

}  // namespace tarnwick
