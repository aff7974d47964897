/*
 * Turns 16-bit samples into a complete file in memory and then writes it in one go. The WAV header
 * is put together here byte by byte, while Vorbis data comes from the encoder; both end in the
 * same writer, which reports failure as false.
 */
#include "tools/datagen/sound_files.h"

#include <cstdio>

#include "tools/datagen/little_endian.h"
#include "tools/datagen/ogg_encode.h"
#include "tools/datagen/synth.h"

namespace {

void putText(std::vector<uint8_t>& out, const char* text) {
    for (; *text; ++text) out.push_back(uint8_t(*text));
}

bool writeBytes(const std::vector<uint8_t>& bytes, const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The close comes first so that it happens even after a short write; buffered bytes may fail
    // only when flushed here.
    return std::fclose(file) == 0 && written;
}


}  // namespace

bool writeWav(const std::vector<int16_t>& samples, const std::string& path) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    putText(out, "RIFF");
    // The size of all that follows this field: 4 bytes for WAVE, 24 for the fmt chunk, 8 for the
    // data header, then the samples. 100 samples give 36 + 200 = 236.
    put32(out, 36 + dataBytes);
    putText(out, "WAVE");
    putText(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, SampleRate);
    put32(out, SampleRate * 2);
    put16(out, 2);
    put16(out, 16);
    putText(out, "data");
    put32(out, dataBytes);
    for (int16_t s : samples) put16(out, static_cast<uint16_t>(s));
    return writeBytes(out, path);
}

bool writeOgg(const std::vector<int16_t>& samples, int serial, float quality,
              const std::string& path) {
    const std::vector<uint8_t> bytes = encodeOgg(samples, {SampleRate, 1, quality, serial, {}});
    return !bytes.empty() && writeBytes(bytes, path);
}
