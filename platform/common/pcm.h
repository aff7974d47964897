// Decoded sound before it is brought to the mixer's format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::common {

struct Pcm {
    int rate = 0;      // sample frames per second
    int channels = 0;  // 1 or 2
    std::vector<int16_t> samples;  // interleaved frames
};

// Limits on what a sound file may hold.
constexpr size_t MaxSoundFileBytes = size_t{64} << 20;
constexpr int MaxSourceRate = 384000;
constexpr int64_t MaxSoundSeconds = 600;

}  // namespace platform::common
