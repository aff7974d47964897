// WAV files: RIFF with a "fmt " and a "data" chunk, PCM 8 or 16 bit, mono or
// stereo, any sample rate.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/common/pcm.h"

namespace platform::common {

// Where a WAV file's samples lie in its bytes, and their format.
struct WavLayout {
    SoundFormat format;     // frames: the whole frames of the data chunk
    int bits = 0;           // 8 or 16
    size_t dataOffset = 0;  // the first sample's byte
};

// False for anything else or anything malformed: a chunk (or the RIFF size)
// running past the end of the bytes, a missing or short "fmt " chunk, a
// missing "data" chunk, a format other than PCM, channels other than 1 or 2,
// bits other than 8 or 16, a block size that disagrees with them, a sample
// rate of 0 or above MaxSourceRate. Never reads outside the bytes.
bool readWavLayout(const uint8_t* bytes, size_t size, WavLayout& layout);

// Frames first .. first + count - 1 of the layout's samples as 16-bit values
// into `into` (interleaved). The frames must lie inside the data chunk.
void readWavFrames(const uint8_t* bytes, const WavLayout& layout, int64_t first, int64_t count,
                   int16_t* into);

// The whole file decoded: readWavLayout and readWavFrames in one, bytes in,
// samples out. False as readWavLayout.
bool decodeWav(const uint8_t* bytes, size_t size, Pcm& pcm);

}  // namespace platform::common
