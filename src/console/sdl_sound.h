// The machine's audio system reached through SDL2 and SDL2_mixer: a synthesised tone, wave sounds and one
// media file. The libraries are loaded and the device opened at the first sound, never at start-up.
#pragma once

#include <memory>
#include <string>

#include "console/sound_output.h"

namespace tarnwick {

class SdlSound final : public SoundOutput {
public:
    SdlSound();
    ~SdlSound() override;
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    void tone(int frequency, int64_t milliseconds) override;
    void pause(int64_t milliseconds) override;
    void playWave(const std::string& path, WaveMode mode) override;
    void stopWave() override;
    bool openMedia(const std::string& path) override;
    void playMedia(bool repeat, bool wait) override;
    void closeMedia() override;

    // The state behind the audio device, defined in the source file; none until the first sound.
    struct Device;

private:
    // The open device, opening it on the first call; none when the libraries or every driver failed.
    Device* device();

    bool opened_ = false;
    std::unique_ptr<Device> device_;
};

}  // namespace tarnwick
