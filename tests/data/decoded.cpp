/*
 * Loads pictures, sounds and raw bytes for the tests to compare. The decoders fill the caller's
 * object and report success as a bool, and they may leave it partly filled on failure. The WAV
 * reader loads the whole file and walks its chunks, while the Ogg reader streams through
 * vorbisfile; both end in interleaved 16-bit samples.
 */
#include "tests/data/decoded.h"

#include <vorbis/vorbisfile.h>

#include <cstring>
#include <fstream>
#include <iterator>

bool decodePng(const std::string& path, Picture& picture) {
    picture = test_support::readPng(path);
    return !picture.pixels.empty();
}

// A file that can't be opened gives an empty vector, the same as an empty file.
std::vector<uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::string dataFile(const std::string& name) { return std::string(VESK_DATA_DIR) + "/" + name; }

std::string webDataFile(const std::string& name) {
    return std::string(VESK_WEB_DATA_DIR) + "/" + name;
}

namespace {

// The top byte is widened first, because shifting it by 24 as an int could reach the sign bit.
uint32_t read32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t read16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

}  // namespace

bool decodeWav(const std::string& path, Sound& sound) {
    const std::vector<uint8_t> bytes = fileBytes(path);
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return false;
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint8_t* chunk = bytes.data() + at;
        const size_t size = read32(chunk + 4);
        if (at + 8 + size > bytes.size()) return false;
        // The format must come before the samples: a data chunk met earlier is skipped like an
        // unknown one.
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            if (read16(chunk + 8) != 1) return false;  // PCM only
            sound.channels = read16(chunk + 10);
            sound.rate = static_cast<int>(read32(chunk + 12));
            sound.bits = read16(chunk + 22);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0 && haveFormat && sound.bits == 16) {
            sound.samples.resize(size / 2);
            for (size_t i = 0; i < size / 2; ++i)
                sound.samples[i] = static_cast<int16_t>(read16(chunk + 8 + 2 * i));
            return sound.channels > 0;
        }
        // Chunks are padded to an even length that the size field leaves out: a size of 5 advances
        // 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    return false;
}

bool decodeOgg(const std::string& path, Sound& sound) {
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) return false;
    const vorbis_info* info = ov_info(&file, -1);
    sound.channels = info->channels;
    sound.rate = static_cast<int>(info->rate);
    sound.bits = 16;
    char buffer[8192];
    int section = 0;
    long got;
    // Asks for little-endian, 2-byte, signed samples. The result counts bytes, so 4096 bytes add
    // 2048 samples, appended to what the caller's Sound already holds.
    while ((got = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section)) > 0) {
        const size_t first = sound.samples.size();
        sound.samples.resize(first + got / 2);
        std::memcpy(sound.samples.data() + first, buffer, static_cast<size_t>(got));
    }
    ov_clear(&file);
    // The loop ends with 0 at the end of the stream and a negative value on an error.
    return got == 0 && !sound.samples.empty();
}
