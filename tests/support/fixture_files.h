// Writing fixture files for tests. Every writer creates the missing folders
// of its path and returns false when the file cannot be written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/datagen/ogg_encode.h"

namespace test_support {

// rgb holds width x height x 3 bytes, row by row.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb);

// A PCM WAV file; samples are interleaved 16-bit values, stored as they are
// for 16 bits and as their top byte around 128 for 8 bits.
bool writeWav(const std::string& path, int rate, int channels, int bits,
              const std::vector<int16_t>& samples);

using ::OggClaims;

// An Ogg Vorbis file encoded from interleaved 16-bit samples at a middling
// quality (0.4).
bool writeOgg(const std::string& path, int rate, int channels, const std::vector<int16_t>& samples,
              OggClaims claims = {});

bool writeText(const std::string& path, const std::string& text);
bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace test_support
