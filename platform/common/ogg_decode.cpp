/*
 * Decodes a whole Ogg Vorbis file held in memory into 16-bit samples in one go. decodeOgg opens
 * the stream over three callbacks that act on a MemoryStream, and decodeOpened then checks the
 * format and reads to the end. Samples are appended to pcm as they come, so a failure part way
 * leaves some of them there.
 */
#include "platform/common/ogg_decode.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The stream libvorbisfile reads: the file's bytes in memory.
struct MemoryStream {
    const uint8_t* bytes;
    size_t size;
    size_t position;
};

size_t readStream(void* into, size_t itemSize, size_t items, void* source) {
    auto* stream = static_cast<MemoryStream*>(source);
    if (itemSize == 0) return 0;
    // Only whole items are copied: with 10 bytes left and items of 4, two items are read and the
    // position moves by 8.
    const size_t wholeItems = std::min(items, (stream->size - stream->position) / itemSize);
    std::memcpy(into, stream->bytes + stream->position, wholeItems * itemSize);
    stream->position += wholeItems * itemSize;
    return wholeItems;
}

int seekStream(void* source, ogg_int64_t offset, int whence) {
    auto* stream = static_cast<MemoryStream*>(source);
    const ogg_int64_t size = static_cast<ogg_int64_t>(stream->size);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(stream->position);
    if (whence == SEEK_END) base = size;
    // Compared without adding first, so a huge offset cannot overflow. With size 100 and position
    // 40, SEEK_CUR accepts -40 to 60; the end itself is a valid place.
    if (offset < -base || offset > size - base) return -1;
    stream->position = static_cast<size_t>(base + offset);
    return 0;
}

long tellStream(void* source) { return static_cast<long>(static_cast<MemoryStream*>(source)->position); }

bool decodeOpened(OggVorbis_File& vorbis, platform::common::Pcm& pcm) {
    const vorbis_info* info = ov_info(&vorbis, -1);
    if (!info || info->channels < 1 || info->channels > 2 || info->rate <= 0 ||
        info->rate > platform::common::MaxSourceRate)
        return false;
    pcm.channels = info->channels;
    pcm.rate = static_cast<int>(info->rate);
    // The limit counts single samples, so a stereo sound has twice the number of a mono one.
    const size_t maxSamples =
        static_cast<size_t>(platform::common::MaxSoundSeconds * pcm.rate * pcm.channels);
    char buffer[8192];
    for (;;) {
        int link = 0;
        // Asks for little-endian, 16-bit, signed samples, which the loop below puts together byte
        // by byte on any machine.
        const long got = ov_read(&vorbis, buffer, sizeof buffer, 0, 2, 1, &link);
        if (got == 0) return true;
        // A hole is a gap in the data; decoding picks up again after it.
        if (got == OV_HOLE) continue;
        if (got < 0) return false;
        const vorbis_info* linkInfo = ov_info(&vorbis, link);
        // The samples just read belong to the new link, so they are dropped and what came before
        // is kept.
        if (!linkInfo || linkInfo->channels != pcm.channels || linkInfo->rate != pcm.rate) return true;
        const size_t samples = static_cast<size_t>(got) / 2;
        if (samples > maxSamples - pcm.samples.size()) return false;
        for (size_t i = 0; i < samples; ++i) {
            const auto low = static_cast<uint8_t>(buffer[2 * i]);
            const auto high = static_cast<uint8_t>(buffer[2 * i + 1]);
            // The bytes 0x34 0x12 give 0x1234. They pass through uint8_t because a signed char
            // would spread its sign over the high byte.
            pcm.samples.push_back(static_cast<int16_t>(low | high << 8));
        }
    }
}

}  // namespace

bool platform::common::decodeOgg(const uint8_t* bytes, size_t size, Pcm& pcm) {
    if (!bytes) return false;
    MemoryStream stream = {bytes, size, 0};
    // There is no close callback, since the bytes stay the caller's.
    const ov_callbacks callbacks = {readStream, seekStream, nullptr, tellStream};
    OggVorbis_File vorbis;
    if (ov_open_callbacks(&stream, &vorbis, nullptr, 0, callbacks) != 0) return false;
    const bool decoded = decodeOpened(vorbis, pcm);
    // Runs whether decoding succeeded or not, and while stream, which vorbis points to, is still
    // alive.
    ov_clear(&vorbis);
    return decoded;
}
