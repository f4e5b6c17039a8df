// The sound and waiting services the sound statements need from the platform: a blocking tone, a silent
// wait, the wave player and the one media device. `SdlSound` reaches the machine's audio system;
// `RecordingSound` records calls for unit tests.
#pragma once

#include <cstdint>
#include <string>

namespace tarnwick {

// How the wave player plays a file: to its end before returning, or beside the program, once or over and over.
enum class WaveMode { Sync, Async, Loop };

class SoundOutput {
public:
    virtual ~SoundOutput() = default;

    // A tone of `frequency` Hz (37 to 32767) for `milliseconds`; returns when it has played.
    virtual void tone(int frequency, int64_t milliseconds) = 0;
    // Waits without sound and without reacting to keys.
    virtual void pause(int64_t milliseconds) = 0;

    // Plays a wave file, stopping the wave sound that was playing. A file that cannot be played is skipped
    // without a word.
    virtual void playWave(const std::string& path, WaveMode mode) = 0;
    // Stops the wave sound that is playing, if any.
    virtual void stopWave() = 0;

    // The media device holds at most one file. Opening fails (false) when the file cannot be read or
    // decoded; a device that is already open must be closed first.
    virtual bool openMedia(const std::string& path) = 0;
    // Plays the open file from its start: over and over with `repeat`, and returning only at its end with
    // `wait`.
    virtual void playMedia(bool repeat, bool wait) = 0;
    // Stops and closes the open file; nothing happens when none is open.
    virtual void closeMedia() = 0;
};

}  // namespace tarnwick
