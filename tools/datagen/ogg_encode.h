// Ogg Vorbis encoding of 16-bit samples through libvorbisenc: the data
// generator's sounds, and the tests' fixture files.
#pragma once

#include <cstdint>
#include <vector>

// What an Ogg file's headers may claim beyond what it holds, as a damaged or
// hostile file does (the tests make such files): another sample rate in its
// first header, another length in the granule position of its last page.
struct OggClaims {
    int rate = 0;         // 0: the rate it was encoded at
    int64_t frames = -1;  // -1: the frames it holds
};

struct OggEncoding {
    int rate;
    int channels;
    float quality;  // libvorbisenc's VBR quality, -0.1 to 1
    int serial;     // the stream's serial number
    OggClaims claims;
};

// The whole file from interleaved samples; empty when the encoder refuses
// the rate, channels or quality.
std::vector<uint8_t> encodeOgg(const std::vector<int16_t>& samples, const OggEncoding& encoding);
