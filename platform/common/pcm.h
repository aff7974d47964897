// Decoded sound before it is brought to the mixer's format, and the limits
// on what a sound file may hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::common {

struct Pcm {
    int rate = 0;                  // sample frames per second
    int channels = 0;              // 1 or 2
    std::vector<int16_t> samples;  // interleaved frames
};

// What a sound file holds, read from its headers without decoding it.
struct SoundFormat {
    int rate = 0;
    int channels = 0;
    int64_t frames = 0;  // sample frames at `rate`
};

// A sound file is read whole into memory, and a streamed one kept there: at
// most this many bytes, so that loading it again (read to compare its
// content) holds at most twice that.
constexpr size_t MaxSoundFileBytes = size_t{32} << 20;
constexpr int MaxSourceRate = 384000;
constexpr int64_t MaxSoundSeconds = 600;
// A WAV is decoded whole when both its samples and their mixer form fit in
// this many bytes (some 47 seconds); a longer one is resampled as it plays.
constexpr size_t MaxDecodedSoundBytes = size_t{8} << 20;

}  // namespace platform::common
