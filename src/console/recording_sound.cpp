// A sound output that writes down its calls instead of making sound; see recording_sound.h.
#include "console/recording_sound.h"

namespace tarnwick {

void RecordingSound::tone(int frequency, int64_t milliseconds) {
    calls.push_back("tone " + std::to_string(frequency) + " " + std::to_string(milliseconds));
}

void RecordingSound::pause(int64_t milliseconds) { calls.push_back("pause " + std::to_string(milliseconds)); }

void RecordingSound::playWave(const std::string& path, WaveMode mode) {
    // Any mode other than Sync or Async is written as "loop".
    const char* modeName = mode == WaveMode::Sync ? "sync" : mode == WaveMode::Async ? "async" : "loop";
    calls.push_back("wave " + path + " " + modeName);
}

void RecordingSound::stopWave() { calls.push_back("stop wave"); }

bool RecordingSound::openMedia(const std::string& path) {
    // Each attempt is logged, even a failed one; only names in unreadableMedia fail.
    calls.push_back("open media " + path);
    return unreadableMedia.count(path) == 0;
}

void RecordingSound::playMedia(bool repeat, bool wait) {
    // With both flags set the line reads "play media repeat wait".
    calls.push_back(std::string("play media") + (repeat ? " repeat" : "") + (wait ? " wait" : ""));
}

void RecordingSound::closeMedia() { calls.push_back("close media"); }

}  // namespace tarnwick
