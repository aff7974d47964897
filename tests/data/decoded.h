// Pictures and sounds of the data folder, decoded for the tests with the
// same libraries the game uses.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/picture.h"

using Picture = test_support::Picture;  // 0xRRGGBB, row by row

constexpr uint32_t ColourKey = 0xff00ff;

// False when the file is missing or not a PNG.
bool decodePng(const std::string& path, Picture& picture);

struct Sound {
    int rate = 0;
    int channels = 0;
    int bits = 0;
    std::vector<int16_t> samples;  // interleaved

    double seconds() const { return double(samples.size()) / channels / rate; }
};

// RIFF WAV of 16-bit PCM; false when the file is missing or malformed.
bool decodeWav(const std::string& path, Sound& sound);
// Ogg Vorbis; false when the file is missing or malformed.
bool decodeOgg(const std::string& path, Sound& sound);

std::vector<uint8_t> fileBytes(const std::string& path);
std::string dataFile(const std::string& name);     // the built data folder's file
std::string webDataFile(const std::string& name);  // the browser build's data file
