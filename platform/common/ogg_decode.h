// Ogg Vorbis through libvorbisfile.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/common/pcm.h"

namespace platform::common {

// False when the bytes are no Ogg Vorbis stream, have other than 1 or 2
// channels, a rate above MaxSourceRate, fail to decode, or last longer than
// MaxSoundSeconds. A chained stream is decoded until a link changes the
// channels or the rate.
bool decodeOgg(const uint8_t* bytes, size_t size, Pcm& pcm);

}  // namespace platform::common
