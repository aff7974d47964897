// A sine tone written as a 16-bit mono WAV file of 44.1 kHz, for the tests
// that play a known sound.
#pragma once

#include <string>

namespace sdl_test {

struct Tone {
    int hertz;
    int milliseconds;
    int amplitude;  // peak sample value, 0..32767
};

constexpr int ToneRate = 44100;

int toneFrames(const Tone& tone);
// False when the file cannot be written.
bool writeToneWav(const std::string& path, const Tone& tone);

}  // namespace sdl_test
