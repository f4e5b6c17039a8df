// Makes and measures sound files for the audio output test (tests/sound/disk_output.sh).
//
//   audio_check wave FILE HZ MS          writes a wave file: a sine of HZ for MS, 16-bit stereo at 44100 Hz
//   audio_check measure FILE HZ MS       checks raw 16-bit little-endian stereo 44100 Hz samples, as SDL's
//                                        disk driver writes them: one stretch of sound about MS long whose
//                                        zero crossings give about HZ, with silence after it
//
// "measure" prints what it found and exits 1 when it is off by more than the tolerances below.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRawRate = 44100;
constexpr int kWaveRate = 44100;
// Samples at or below this size count as silence.
constexpr int kSilence = 64;
// How far the measured length and frequency may be from those asked for; the length allows for the fades
// at both ends and for one device buffer.
constexpr double kLengthTolerance = 0.10;
constexpr double kFrequencyTolerance = 0.03;
// The sound must be followed by at least this much silence: it stopped, and was not cut off at the end.
constexpr double kSilenceAfterMs = 30.0;

void putLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

int writeWave(const char* path, double hz, double ms) {
    const auto frames = static_cast<uint32_t>(kWaveRate * ms / 1000.0);
    std::string data;
    for (uint32_t i = 0; i < frames; ++i) {
        const double value = 16000.0 * std::sin(2.0 * std::numbers::pi * hz * i / kWaveRate);
        // The same sample on both channels.
        for (int channel = 0; channel < 2; ++channel)
            putLittleEndian(data, static_cast<uint16_t>(static_cast<int16_t>(std::lround(value))), 2);
    }
    std::string file = "RIFF";
    putLittleEndian(file, static_cast<uint32_t>(36 + data.size()), 4);
    file += "WAVEfmt ";
    putLittleEndian(file, 16, 4);
    putLittleEndian(file, 1, 2);              // PCM
    putLittleEndian(file, 2, 2);              // stereo
    putLittleEndian(file, kWaveRate, 4);
    putLittleEndian(file, kWaveRate * 4, 4);  // bytes a second
    putLittleEndian(file, 4, 2);              // bytes a frame
    putLittleEndian(file, 16, 2);
    file += "data";
    putLittleEndian(file, static_cast<uint32_t>(data.size()), 4);
    file += data;
    std::ofstream(path, std::ios::binary) << file;
    return 0;
}

int measure(const char* path, double hz, double ms) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int> left;
    for (size_t i = 0; i + 3 < bytes.size(); i += 4)
        left.push_back(static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8)));
    size_t first = left.size(), last = 0;
    for (size_t i = 0; i < left.size(); ++i) {
        if (std::abs(left[i]) <= kSilence) continue;
        if (first == left.size()) first = i;
        last = i;
    }
    if (first == left.size()) {
        std::printf("no sound in %zu frames\n", left.size());
        return 1;
    }
    int crossings = 0;
    for (size_t i = first + 1; i <= last; ++i) crossings += (left[i - 1] < 0) != (left[i] < 0);
    const double lengthMs = (last - first + 1) * 1000.0 / kRawRate;
    const double frequency = crossings / 2.0 / (lengthMs / 1000.0);
    const double afterMs = (left.size() - 1 - last) * 1000.0 / kRawRate;
    std::printf("sound of %.1f ms at %.1f Hz, then %.1f ms of silence\n", lengthMs, frequency, afterMs);
    const bool ok = std::fabs(lengthMs - ms) <= ms * kLengthTolerance &&
                    std::fabs(frequency - hz) <= hz * kFrequencyTolerance && afterMs >= kSilenceAfterMs;
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: audio_check wave|measure FILE HZ MS\n");
        return 2;
    }
    const std::string command = argv[1];
    const double hz = std::atof(argv[3]);
    const double ms = std::atof(argv[4]);
    if (command == "wave") return writeWave(argv[2], hz, ms);
    if (command == "measure") return measure(argv[2], hz, ms);
    std::fprintf(stderr, "unknown command: %s\n", argv[1]);
    return 2;
}
