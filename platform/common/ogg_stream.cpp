/*
 * Keeps an Ogg Vorbis decoder open over bytes in memory, so that samples can be decoded piece by
 * piece. openOggDecoder takes the format of the first link, and measureOgg checks it and adds up
 * the length. decodeOggFrames and seekOggDecoder then share the decoder's position and its broken
 * flag. Each decoder comes from openOggDecoder and must go back through closeOggDecoder.
 */
#include "platform/common/ogg_stream.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <new>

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
    // Rounds down to whole items, so the position stays on an item boundary relative to where the
    // read began.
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
    // Refuses places before the start or beyond the end, which keeps the subtraction in readStream
    // from wrapping.
    if (offset < -base || offset > size - base) return -1;
    stream->position = static_cast<size_t>(base + offset);
    return 0;
}

long tellStream(void* source) {
    return static_cast<long>(static_cast<MemoryStream*>(source)->position);
}

// A missing info counts as a different format, so callers need no null check of their own.
bool sameFormat(const vorbis_info* info, int rate, int channels) {
    return info && info->channels == channels && info->rate == rate;
}

}  // namespace

namespace platform::common {

// libvorbisfile 1.3.7 must not be called again once it has answered
// OV_EBADLINK: a link whose codebooks fail to set up leaves them half made,
// and the next decode or seek sets up over them and divides by zero. Such a
// decoder is `broken`: it decodes and seeks no more.
struct OggDecoder {
    // vorbis keeps a pointer to this member, so a decoder must stay at one address and not be
    // copied.
    MemoryStream stream;
    OggVorbis_File vorbis;
    // The first link's format, against which every later link is compared.
    int rate;
    int channels;
    bool broken;
};

OggDecoder* openOggDecoder(const uint8_t* bytes, size_t size) {
    if (!bytes) return nullptr;
    // A failed allocation gives nullptr here, the same answer as an unreadable stream.
    auto* decoder = new (std::nothrow) OggDecoder{{bytes, size, 0}, {}, 0, 0, false};
    if (!decoder) return nullptr;
    const ov_callbacks callbacks = {readStream, seekStream, nullptr, tellStream};
    if (ov_open_callbacks(&decoder->stream, &decoder->vorbis, nullptr, 0, callbacks) != 0) {
        delete decoder;
        return nullptr;
    }
    const vorbis_info* info = ov_info(&decoder->vorbis, 0);
    // The clamp makes the long fit an int without hiding a bad rate: anything too high becomes
    // MaxSourceRate + 1 and a missing info gives 0, both of which measureOgg refuses.
    decoder->rate = info ? static_cast<int>(std::clamp<long>(info->rate, 0, MaxSourceRate + 1)) : 0;
    decoder->channels = info ? info->channels : 0;
    return decoder;
}

void closeOggDecoder(OggDecoder* decoder) {
    if (!decoder) return;
    // Comes before the delete, as the libvorbisfile state lives inside the decoder.
    ov_clear(&decoder->vorbis);
    delete decoder;
}

bool measureOgg(OggDecoder* decoder, SoundFormat& format) {
    if (!decoder || decoder->channels < 1 || decoder->channels > 2 || decoder->rate <= 0 ||
        decoder->rate > MaxSourceRate)
        return false;
    // Counted in frames, so the channels play no part in the limit.
    const int64_t maxFrames = MaxSoundSeconds * decoder->rate;
    int64_t frames = 0;
    const long links = ov_streams(&decoder->vorbis);
    for (long link = 0; link < links; ++link) {
        // Stops at the first link of another format, where decodeOggFrames also reports the end,
        // so length and playback agree.
        if (!sameFormat(ov_info(&decoder->vorbis, static_cast<int>(link)), decoder->rate,
                        decoder->channels))
            break;
        const ogg_int64_t linkFrames = ov_pcm_total(&decoder->vorbis, static_cast<int>(link));
        // A negative total is an error code. Comparing with what is left of the limit avoids
        // overflowing the sum: with a limit of 1000 and 900 counted, a link of 101 fails.
        if (linkFrames < 0 || linkFrames > maxFrames - frames) return false;
        frames += linkFrames;
    }
    format = {decoder->rate, decoder->channels, frames};
    return true;
}

bool readOggFormat(const uint8_t* bytes, size_t size, SoundFormat& format) {
    OggDecoder* decoder = openOggDecoder(bytes, size);
    // A failed open needs no branch, because measureOgg and closeOggDecoder both accept nullptr.
    const bool measured = measureOgg(decoder, format);
    closeOggDecoder(decoder);
    return measured;
}

// Holes (a lost page) are skipped, as a player would.
int decodeOggFrames(OggDecoder* decoder, int16_t* into, int maxFrames) {
    if (!decoder || maxFrames <= 0) return 0;
    if (decoder->broken) return -1;
    // A stereo frame takes 4 bytes and a mono frame 2.
    const int frameBytes = 2 * decoder->channels;
    for (;;) {
        int link = 0;
        constexpr int BigEndian = std::endian::native == std::endian::big ? 1 : 0;
        // The samples go straight into int16_t memory, so they are asked for in the machine's own
        // byte order. ov_read may give fewer than asked, so a short count is not the end; only 0
        // is.
        const long got = ov_read(&decoder->vorbis, reinterpret_cast<char*>(into),
                                 maxFrames * frameBytes, BigEndian, 2, 1, &link);
        if (got == OV_HOLE) continue;
        if (got == OV_EBADLINK) decoder->broken = true;
        if (got < 0) return -1;
        // At a change of format, into may already hold samples of the new link; the 0 tells the
        // caller to ignore them.
        if (got == 0 ||
            !sameFormat(ov_info(&decoder->vorbis, link), decoder->rate, decoder->channels))
            return 0;
        // ov_read counts bytes: 4096 of them in stereo are 1024 frames.
        return static_cast<int>(got / frameBytes);
    }
}

bool seekOggDecoder(OggDecoder* decoder, int64_t frame) {
    if (!decoder || decoder->broken) return false;
    // Seeks to the exact sample frame, not just to the page that holds it.
    const int result = ov_pcm_seek(&decoder->vorbis, frame);
    // Only this error rules out further use; after another failed seek the decoder may be tried
    // again.
    if (result == OV_EBADLINK) decoder->broken = true;
    return result == 0;
}

}  // namespace platform::common
