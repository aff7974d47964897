/*
 * Turns a WAV file held in memory into interleaved 16-bit samples in two steps. The layout step
 * walks the chunks, checks the format and yields only numbers: rate, channels, bits, frame count
 * and the offset of the first sample. The frame step relies on those numbers and does no bounds
 * checks, so it needs a layout accepted for the same bytes. decodeWav chains the two over the
 * whole file, and nothing is kept between calls.
 */
#include "platform/common/wav_decode.h"

#include <cstring>

namespace {

// Each byte is widened before its shift: as a plain int, a top byte of 0x80 or more would overflow
// when moved up by 24.
uint32_t little32(const uint8_t* at) {
    return uint32_t{at[0]} | uint32_t{at[1]} << 8 | uint32_t{at[2]} << 16 | uint32_t{at[3]} << 24;
}
uint16_t little16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }

bool isId(const uint8_t* at, const char* id) { return std::memcmp(at, id, 4) == 0; }

struct WavFormat {
    uint16_t tag;
    uint16_t channels;
    uint32_t rate;
    uint16_t blockAlign;
    uint16_t bits;
};

// Where the chunks we need lie, found by walking the RIFF body. Chunks are
// padded to an even size; the pad byte of a last chunk may be missing.
struct WavChunks {
    const uint8_t* format = nullptr;
    size_t formatSize = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
};

bool findChunks(const uint8_t* bytes, size_t size, WavChunks& chunks) {
    if (size < 12 || !isId(bytes, "RIFF") || !isId(bytes + 8, "WAVE")) return false;
    const uint32_t riffSize = little32(bytes + 4);
    // The RIFF size counts from byte 8 and so includes the four bytes of "WAVE": a 44-byte file
    // allows at most 36.
    if (riffSize < 4 || riffSize > size - 8) return false;
    const size_t end = size_t{8} + riffSize;
    size_t at = 12;
    // at never passes end, so the unsigned subtraction cannot wrap. Fewer than 8 bytes left cannot
    // hold a chunk header and end the walk without an error.
    while (end - at >= 8) {
        const uint8_t* header = bytes + at;
        const size_t chunkSize = little32(header + 4);
        const size_t body = at + 8;
        if (chunkSize > end - body) return false;
        // The first chunk of each kind counts; a later duplicate is stepped over.
        if (isId(header, "fmt ") && !chunks.format) {
            chunks.format = bytes + body;
            chunks.formatSize = chunkSize;
        } else if (isId(header, "data") && !chunks.data) {
            chunks.data = bytes + body;
            chunks.dataSize = chunkSize;
        }
        const size_t padded = chunkSize + (chunkSize & 1);
        // With 5 bytes left, a last chunk of 5 pads to 6; moving on would put at beyond end and
        // wrap the loop's subtraction.
        if (padded >= end - body) break;
        at = body + padded;
    }
    return chunks.format && chunks.data;
}

bool readFormat(const WavChunks& chunks, WavFormat& format) {
    if (chunks.formatSize < 16) return false;
    format.tag = little16(chunks.format);
    format.channels = little16(chunks.format + 2);
    format.rate = little32(chunks.format + 4);
    format.blockAlign = little16(chunks.format + 12);
    format.bits = little16(chunks.format + 14);
    constexpr uint16_t Pcm = 1;
    return format.tag == Pcm && (format.channels == 1 || format.channels == 2) &&
           (format.bits == 8 || format.bits == 16) &&
           format.blockAlign == format.channels * format.bits / 8 && format.rate > 0 &&
           format.rate <= platform::common::MaxSourceRate;
}

}  // namespace

bool platform::common::readWavLayout(const uint8_t* bytes, size_t size, WavLayout& layout) {
    WavChunks chunks;
    WavFormat format{};
    // layout is written only after both checks pass, so a failed call leaves it as it was.
    if (!bytes || !findChunks(bytes, size, chunks) || !readFormat(chunks, format)) return false;
    layout.format.rate = static_cast<int>(format.rate);
    layout.format.channels = format.channels;
    // readFormat has ensured a blockAlign of at least 1. The division drops a partial frame: 10
    // bytes of 4-byte frames give 2.
    layout.format.frames = static_cast<int64_t>(chunks.dataSize / format.blockAlign);
    layout.bits = format.bits;
    layout.dataOffset = static_cast<size_t>(chunks.data - bytes);
    return true;
}

// 8-bit samples are unsigned around 128 and widened to 16 bits; 16-bit ones
// are signed little-endian. A last incomplete frame is never read.
void platform::common::readWavFrames(const uint8_t* bytes, const WavLayout& layout, int64_t first,
                                     int64_t count, int16_t* into) {
    const size_t samples = static_cast<size_t>(count) * static_cast<size_t>(layout.format.channels);
    const size_t firstSample =
        static_cast<size_t>(first) * static_cast<size_t>(layout.format.channels);
    const uint8_t* data = bytes + layout.dataOffset;
    if (layout.bits == 8) {
        // Byte 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
        for (size_t i = 0; i < samples; ++i)
            into[i] = static_cast<int16_t>((data[firstSample + i] - 128) * 256);
    } else {
        for (size_t i = 0; i < samples; ++i)
            into[i] = static_cast<int16_t>(little16(data + 2 * (firstSample + i)));
    }
}

bool platform::common::decodeWav(const uint8_t* bytes, size_t size, Pcm& pcm) {
    WavLayout layout;
    if (!readWavLayout(bytes, size, layout)) return false;
    pcm.rate = layout.format.rate;
    pcm.channels = layout.format.channels;
    pcm.samples.resize(static_cast<size_t>(layout.format.frames) *
                       static_cast<size_t>(pcm.channels));
    readWavFrames(bytes, layout, 0, layout.format.frames, pcm.samples.data());
    return true;
}
