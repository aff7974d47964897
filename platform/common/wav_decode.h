// WAV files: RIFF with a "fmt " and a "data" chunk, PCM 8 or 16 bit, mono or
// stereo, any sample rate.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/common/pcm.h"

namespace platform::common {

// False for anything else or anything malformed: a chunk (or the RIFF size)
// running past the end of the bytes, a missing or short "fmt " chunk, a
// missing "data" chunk, a format other than PCM, channels other than 1 or 2,
// bits other than 8 or 16, a block size that disagrees with them, a sample
// rate of 0 or above MaxSourceRate. Never reads outside the bytes.
bool decodeWav(const uint8_t* bytes, size_t size, Pcm& pcm);

}  // namespace platform::common
