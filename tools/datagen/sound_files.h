// Writers for the two sound formats the game reads, mono at 44.1 kHz.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A RIFF WAV file of 16-bit samples.
bool writeWav(const std::vector<int16_t>& samples, const std::string& path);
// An Ogg Vorbis file at a variable bit rate of `quality` (libvorbis's scale,
// -0.1 to 1). `serial` names its stream; a fixed serial keeps the file the
// same from build to build.
bool writeOgg(const std::vector<int16_t>& samples, int serial, float quality,
              const std::string& path);
