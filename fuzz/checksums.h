// Putting right the checksums of a mutated PNG or Ogg file, so that a
// fuzzer's changes reach the decoders instead of being turned away at the
// checksum test.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

// Every whole chunk after the PNG signature gets the CRC of its type and
// data; the walk stops at the first chunk that runs past the end. Bytes
// without the signature are left alone.
void fixPngChecksums(uint8_t* bytes, size_t size);

// Every whole Ogg page, found by its "OggS" capture pattern as a decoder
// finds it, gets the checksum of its header and body. A page that runs past
// the end is left alone and the search goes on inside it.
void fixOggChecksums(uint8_t* bytes, size_t size);

}  // namespace fuzz
