// What SDL's disk audio driver wrote: raw 16-bit stereo samples, left and
// right in turn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sdl_test {

// The file's samples; empty when it cannot be read.
std::vector<int16_t> readCapturedSamples(const std::string& path);

}  // namespace sdl_test
