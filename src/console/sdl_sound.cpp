// Sound through SDL2 and SDL2_mixer. The libraries are loaded with dlopen at the first sound statement:
// linked in, they (and the codec libraries they pull in) would add tens of milliseconds to every start.
// The tone is synthesised here and added to the mixed stream; wave files play as mixer chunks on one
// channel and media files as the mixer's music, so the two never stop each other. Where no audio device
// can be opened, SDL's dummy driver stands in: it consumes the stream in real time, so tones and
// synchronous sounds keep their durations in silence and media files are still decoded (and refused).
#include "console/sdl_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

#include "console/platform_file.h"

namespace tarnwick {

namespace {

constexpr int kSampleRate = 44100;
constexpr int kOutputChannels = 2;
// Frames per device buffer: about 23 ms, the delay between the program and what is heard.
constexpr int kBufferFrames = 1024;
// The mixer channel that wave sounds play on; one channel, because a new wave sound stops the previous one.
constexpr int kWaveChannel = 0;
constexpr double kToneAmplitude = 0.3 * 32767.0;
// The tone fades in and out over this long, so that it starts and stops without a click.
constexpr int kToneRampFrames = kSampleRate * 3 / 1000;
// A wait for the device gives up this long after the sound should have ended, so that a device that stops
// consuming the stream cannot hang the program.
constexpr int64_t kWaitSlackMs = 2000;
constexpr int64_t kMaxMs = std::numeric_limits<int64_t>::max();

int64_t nowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Sleeps in pieces of at most an hour, so that any count of milliseconds fits the system call, and goes
// on after a signal that did not end the process.
void sleepMilliseconds(int64_t ms) {
    constexpr int64_t kPieceMs = int64_t{3600} * 1000;
    while (ms > 0) {
        const int64_t piece = std::min(ms, kPieceMs);
        timespec request{static_cast<time_t>(piece / 1000), static_cast<long>(piece % 1000) * 1000000L};
        timespec rest{};
        while (nanosleep(&request, &rest) != 0 && errno == EINTR) request = rest;
        ms -= piece;
    }
}

// Polls until `done` holds, or until `expectedMs` and the slack have passed; false when it gave up.
bool waitFor(const std::function<bool()>& done, int64_t expectedMs) {
    const int64_t limit = expectedMs > kMaxMs - kWaitSlackMs ? kMaxMs : expectedMs + kWaitSlackMs;
    const int64_t start = nowMs();
    while (!done()) {
        if (nowMs() - start > limit) return false;
        sleepMilliseconds(2);
    }
    return true;
}

// Keeps the messages that the audio libraries write to standard error (the sound server, ALSA, the
// decoders) off the console while they are being called.
class QuietStandardError {
public:
    QuietStandardError() {
        saved_ = dup(STDERR_FILENO);
        const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && sink >= 0) dup2(sink, STDERR_FILENO);
        if (sink >= 0) close(sink);
    }
    ~QuietStandardError() {
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
};

// The library functions used, looked up by name in the loaded libraries.
struct Api {
    decltype(&SDL_InitSubSystem) initSubSystem = nullptr;
    decltype(&SDL_QuitSubSystem) quitSubSystem = nullptr;
    decltype(&SDL_Quit) quit = nullptr;
    decltype(&SDL_TLSCleanup) tlsCleanup = nullptr;
    decltype(&SDL_SetHintWithPriority) setHintWithPriority = nullptr;
    decltype(&SDL_LogSetOutputFunction) logSetOutputFunction = nullptr;
    decltype(&Mix_Init) mixInit = nullptr;
    decltype(&Mix_Quit) mixQuit = nullptr;
    decltype(&Mix_OpenAudioDevice) openAudioDevice = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_SetPostMix) setPostMix = nullptr;
    decltype(&Mix_LoadWAV) loadWav = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_PlayChannel) playChannel = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_Playing) playing = nullptr;
    decltype(&Mix_LoadMUS) loadMusic = nullptr;
    decltype(&Mix_FreeMusic) freeMusic = nullptr;
    decltype(&Mix_PlayMusic) playMusic = nullptr;
    decltype(&Mix_HaltMusic) haltMusic = nullptr;
    decltype(&Mix_PlayingMusic) playingMusic = nullptr;
    decltype(&Mix_MusicDuration) musicDuration = nullptr;
};

template <typename Function>
bool bind(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// Loads both libraries (by the names their runtime packages install) and looks every function up.
bool loadLibraries(Api& api) {
    void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    void* mixer = sdl ? dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL) : nullptr;
    if (!mixer) return false;
    return bind(sdl, "SDL_InitSubSystem", api.initSubSystem) && bind(sdl, "SDL_QuitSubSystem", api.quitSubSystem) &&
           bind(sdl, "SDL_Quit", api.quit) && bind(sdl, "SDL_TLSCleanup", api.tlsCleanup) &&
           bind(sdl, "SDL_SetHintWithPriority", api.setHintWithPriority) &&
           bind(sdl, "SDL_LogSetOutputFunction", api.logSetOutputFunction) && bind(mixer, "Mix_Init", api.mixInit) &&
           bind(mixer, "Mix_Quit", api.mixQuit) && bind(mixer, "Mix_OpenAudioDevice", api.openAudioDevice) &&
           bind(mixer, "Mix_CloseAudio", api.closeAudio) && bind(mixer, "Mix_AllocateChannels", api.allocateChannels) &&
           bind(mixer, "Mix_SetPostMix", api.setPostMix) && bind(mixer, "Mix_LoadWAV", api.loadWav) &&
           bind(mixer, "Mix_FreeChunk", api.freeChunk) && bind(mixer, "Mix_PlayChannel", api.playChannel) &&
           bind(mixer, "Mix_HaltChannel", api.haltChannel) && bind(mixer, "Mix_Playing", api.playing) &&
           bind(mixer, "Mix_LoadMUS", api.loadMusic) && bind(mixer, "Mix_FreeMusic", api.freeMusic) &&
           bind(mixer, "Mix_PlayMusic", api.playMusic) && bind(mixer, "Mix_HaltMusic", api.haltMusic) &&
           bind(mixer, "Mix_PlayingMusic", api.playingMusic) && bind(mixer, "Mix_MusicDuration", api.musicDuration);
}

// The name under which the decoders may open a sound file: its backslashes made "/", as for every file the
// platform opens. Empty when it is no regular file (missing, a directory, a device, a named pipe) or holds a
// NUL byte: some decoders read a whole file before they look at it, which on /dev/zero or a pipe that
// nobody writes to would never end.
std::string playablePath(const std::string& path) {
    if (path.find('\0') != std::string::npos) return {};
    std::string systemPath = platformPath(path);
    struct stat info {};
    if (stat(systemPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
    return systemPath;
}

void SDLCALL ignoreLogMessage(void*, int, SDL_LogPriority, const char*) {}

// The tone generator. The program thread asks for a tone by filling in its frequency and length and then
// raising `requested`; the audio thread mixes it into the stream and reports it in `finished` once the
// last frame is in.
struct ToneGenerator {
    std::atomic<int> frequency{0};
    std::atomic<int64_t> frames{0};
    std::atomic<uint64_t> requested{0};
    std::atomic<uint64_t> finished{0};
    // Touched by the audio thread only.
    uint64_t current = 0;
    int64_t position = 0;
    int64_t total = 0;
    double phase = 0.0;  // in periods, kept in [0, 1) so that long tones stay exact
    double step = 0.0;
};

// Called by the mixer with each mixed buffer (signed 16-bit stereo frames, as the device was opened).
void SDLCALL mixTone(void* data, Uint8* stream, int length) {
    ToneGenerator& tone = *static_cast<ToneGenerator*>(data);
    const uint64_t request = tone.requested.load(std::memory_order_acquire);
    if (request != tone.current) {
        tone.current = request;
        tone.position = 0;
        tone.total = tone.frames.load(std::memory_order_relaxed);
        tone.phase = 0.0;
        tone.step = tone.frequency.load(std::memory_order_relaxed) / static_cast<double>(kSampleRate);
    }
    if (tone.position >= tone.total) return;
    int16_t* samples = reinterpret_cast<int16_t*>(stream);
    const int frameCount = length / static_cast<int>(sizeof(int16_t) * kOutputChannels);
    const int64_t ramp = std::min<int64_t>(kToneRampFrames, tone.total / 2);
    for (int i = 0; i < frameCount && tone.position < tone.total; ++i, ++tone.position) {
        const int64_t edge = std::min(tone.position, tone.total - 1 - tone.position);
        const double gain = edge < ramp ? static_cast<double>(edge) / static_cast<double>(ramp) : 1.0;
        const double value = std::sin(2.0 * std::numbers::pi * tone.phase) * kToneAmplitude * gain;
        tone.phase += tone.step;
        if (tone.phase >= 1.0) tone.phase -= 1.0;
        for (int c = 0; c < kOutputChannels; ++c) {
            int16_t& sample = samples[i * kOutputChannels + c];
            sample = static_cast<int16_t>(std::clamp(sample + static_cast<int>(value), -32768, 32767));
        }
    }
    if (tone.position >= tone.total) tone.finished.store(tone.current, std::memory_order_release);
}

// Opens the audio device through the mixer with the driver SDL chooses (or the one the environment names).
bool startAudio(const Api& api) {
    if (api.initSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (api.openAudioDevice(kSampleRate, AUDIO_S16SYS, kOutputChannels, kBufferFrames, nullptr, 0) == 0) return true;
    api.quitSubSystem(SDL_INIT_AUDIO);
    return false;
}

}  // namespace

struct SdlSound::Device {
    Api api;
    ToneGenerator tone;
    uint64_t lastTone = 0;
    Mix_Chunk* wave = nullptr;
    Mix_Music* music = nullptr;
};

SdlSound::SdlSound() = default;

SdlSound::~SdlSound() {
    if (!device_) return;
    const Api& api = device_->api;
    // What the mixer has handed to the device last is still to be heard: let it out before closing.
    sleepMilliseconds(int64_t{kBufferFrames} * 1000 / kSampleRate);
    stopWave();
    closeMedia();
    api.closeAudio();
    api.mixQuit();
    // Also releases the hints set when the device was opened; the last error message is kept per thread.
    api.quit();
    api.tlsCleanup();
}

SdlSound::Device* SdlSound::device() {
    if (opened_) return device_.get();
    opened_ = true;
    auto device = std::make_unique<Device>();
    Api& api = device->api;
    if (!loadLibraries(api)) return nullptr;
    api.logSetOutputFunction(ignoreLogMessage, nullptr);
    // Ctrl-C keeps ending the run through the console's own handler, which restores the terminal.
    api.setHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);
    QuietStandardError quiet;
    if (!startAudio(api)) {
        api.setHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!startAudio(api)) {
            api.quit();
            api.tlsCleanup();
            return nullptr;
        }
    }
    api.mixInit(MIX_INIT_FLAC | MIX_INIT_MOD | MIX_INIT_MP3 | MIX_INIT_OGG | MIX_INIT_MID | MIX_INIT_OPUS);
    api.allocateChannels(1);
    api.setPostMix(mixTone, &device->tone);
    device_ = std::move(device);
    return device_.get();
}

void SdlSound::tone(int frequency, int64_t milliseconds) {
    Device* device = this->device();
    if (!device) {
        sleepMilliseconds(milliseconds);
        return;
    }
    ToneGenerator& tone = device->tone;
    const int64_t frames = milliseconds > kMaxMs / kSampleRate ? kMaxMs : milliseconds * kSampleRate / 1000;
    tone.frequency.store(frequency, std::memory_order_relaxed);
    tone.frames.store(std::max<int64_t>(frames, 1), std::memory_order_relaxed);
    const uint64_t request = ++device->lastTone;
    tone.requested.store(request, std::memory_order_release);
    if (waitFor([&] { return tone.finished.load(std::memory_order_acquire) == request; }, milliseconds)) return;
    // The device stopped consuming the stream: withdraw the tone (an empty one replaces it).
    tone.frames.store(0, std::memory_order_relaxed);
    tone.requested.store(++device->lastTone, std::memory_order_release);
}

void SdlSound::pause(int64_t milliseconds) { sleepMilliseconds(milliseconds); }

void SdlSound::playWave(const std::string& path, WaveMode mode) {
    Device* device = this->device();
    if (!device) return;
    stopWave();
    const std::string file = playablePath(path);
    if (file.empty()) return;
    const Api& api = device->api;
    {
        QuietStandardError quiet;
        device->wave = api.loadWav(file.c_str());
    }
    if (!device->wave) return;
    if (api.playChannel(kWaveChannel, device->wave, mode == WaveMode::Loop ? -1 : 0) < 0) {
        stopWave();
        return;
    }
    if (mode != WaveMode::Sync) return;
    const int64_t bytesPerSecond = int64_t{kSampleRate} * kOutputChannels * static_cast<int64_t>(sizeof(int16_t));
    const int64_t durationMs = static_cast<int64_t>(device->wave->alen) * 1000 / bytesPerSecond;
    waitFor([&] { return api.playing(kWaveChannel) == 0; }, durationMs);
    stopWave();
}

void SdlSound::stopWave() {
    // Nothing can be playing before the device was opened, and stopping is no reason to open it.
    if (!device_ || !device_->wave) return;
    device_->api.haltChannel(kWaveChannel);
    device_->api.freeChunk(device_->wave);
    device_->wave = nullptr;
}

bool SdlSound::openMedia(const std::string& path) {
    Device* device = this->device();
    if (!device) return false;
    closeMedia();
    const std::string file = playablePath(path);
    if (file.empty()) return false;
    QuietStandardError quiet;
    device->music = device->api.loadMusic(file.c_str());
    return device->music != nullptr;
}

void SdlSound::playMedia(bool repeat, bool wait) {
    if (!device_ || !device_->music) return;
    const Api& api = device_->api;
    if (api.playMusic(device_->music, repeat ? -1 : 1) != 0 || !wait) return;
    const double seconds = api.musicDuration(device_->music);
    const int64_t expectedMs = seconds > 0.0 && seconds < 1e12 ? static_cast<int64_t>(seconds * 1000.0) : kMaxMs;
    waitFor([&] { return api.playingMusic() == 0; }, expectedMs);
}

void SdlSound::closeMedia() {
    if (!device_ || !device_->music) return;
    device_->api.haltMusic();
    device_->api.freeMusic(device_->music);
    device_->music = nullptr;
}

}  // namespace tarnwick
