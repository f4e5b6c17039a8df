// A sound output that only writes down what it was asked to do, so that tests can check the sound
// statements without speakers and without waiting.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "console/sound_output.h"

namespace tarnwick {

class RecordingSound final : public SoundOutput {
public:
    // One line per call: "tone 440 200", "pause 500", "wave a.wav sync" (or async, loop), "stop wave",
    // "open media x.mp3", "play media" with " repeat" and " wait" as asked, "close media".
    std::vector<std::string> calls;
    // Media files that fail to open; every other name opens.
    std::set<std::string> unreadableMedia;

    void tone(int frequency, int64_t milliseconds) override;
    void pause(int64_t milliseconds) override;
    void playWave(const std::string& path, WaveMode mode) override;
    void stopWave() override;
    bool openMedia(const std::string& path) override;
    void playMedia(bool repeat, bool wait) override;
    void closeMedia() override;
};

}  // namespace tarnwick
