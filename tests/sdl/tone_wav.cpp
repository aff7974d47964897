/*
 * Builds the whole WAV in memory, header first and then samples, and writes it in one go. The
 * header's sizes and the sample loop both take their length from toneFrames, so they agree.
 */
#include "tests/sdl/tone_wav.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <vector>

namespace sdl_test {
namespace {

void putLittleEndian(std::vector<uint8_t>& bytes, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

void putTag(std::vector<uint8_t>& bytes, const char* tag) {
    // Exactly four characters go in, without the terminator, hence the space in "fmt ".
    bytes.insert(bytes.end(), tag, tag + 4);
}

}  // namespace

// The fraction is dropped: 25 ms gives 1102 frames. The product fits an int up to 48695 ms.
int toneFrames(const Tone& tone) { return ToneRate * tone.milliseconds / 1000; }

bool writeToneWav(const std::string& path, const Tone& tone) {
    const auto dataBytes = static_cast<uint32_t>(toneFrames(tone) * 2);
    std::vector<uint8_t> bytes;
    putTag(bytes, "RIFF");
    // Bytes after this field: 4 for WAVE, 24 for the fmt chunk, 8 for the data header, then the
    // samples.
    putLittleEndian(bytes, 36 + dataBytes, 4);
    putTag(bytes, "WAVE");
    putTag(bytes, "fmt ");
    putLittleEndian(bytes, 16, 4);
    putLittleEndian(bytes, 1, 2);  // PCM
    putLittleEndian(bytes, 1, 2);  // mono
    putLittleEndian(bytes, ToneRate, 4);
    putLittleEndian(bytes, ToneRate * 2, 4);  // bytes per second
    putLittleEndian(bytes, 2, 2);             // bytes per frame
    putLittleEndian(bytes, 16, 2);            // bits per sample
    putTag(bytes, "data");
    putLittleEndian(bytes, dataBytes, 4);
    for (int frame = 0; frame < toneFrames(tone); ++frame) {
        const double phase = 2 * std::numbers::pi * tone.hertz * frame / ToneRate;
        const auto sample = static_cast<int16_t>(std::lround(tone.amplitude * std::sin(phase)));
        putLittleEndian(bytes, static_cast<uint16_t>(sample), 2);
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closing comes first so that it happens even after a short write; it also flushes, so its
    // failure counts.
    return std::fclose(file) == 0 && written;
}

}  // namespace sdl_test
