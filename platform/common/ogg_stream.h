// Ogg Vorbis read from memory through libvorbisfile. Opening a stream only
// reads its headers and measures it; the samples are decoded as they are
// played, each playing copy with a decoder of its own.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/common/pcm.h"

namespace platform::common {

struct OggDecoder;

// Opens a decoder over bytes that must outlive it; nullptr when they are no
// Ogg Vorbis stream.
OggDecoder* openOggDecoder(const uint8_t* bytes, size_t size);
void closeOggDecoder(OggDecoder* decoder);

// The stream's format and length, from its headers and the granule positions
// of its pages. False when it has other than 1 or 2 channels, a rate above
// MaxSourceRate or lasts longer than MaxSoundSeconds. A chained stream counts
// up to the first link that changes the channels or the rate.
bool measureOgg(OggDecoder* decoder, SoundFormat& format);

// openOggDecoder, measureOgg and closeOggDecoder in one: bytes in, format out.
bool readOggFormat(const uint8_t* bytes, size_t size, SoundFormat& format);

// Decodes up to maxFrames frames (interleaved 16-bit, the stream's channels)
// into `into`: how many, 0 at the end of the stream or of the first link's
// format, -1 when the stream is damaged there. Once a link's codebooks fail
// to set up, every later decode gives -1 and every seek fails.
int decodeOggFrames(OggDecoder* decoder, int16_t* into, int maxFrames);
// Moves the decoder to a sample frame. False when it cannot get there.
bool seekOggDecoder(OggDecoder* decoder, int64_t frame);

}  // namespace platform::common
