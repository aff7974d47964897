// Sounds decoded as they play: Ogg Vorbis music, and WAV files too long to
// hold decoded. The file's bytes stay in memory, so the audio thread never
// waits on a file; every playing copy reads them through a reader of its own,
// which keeps a small window of decoded frames (and, for Ogg, a decoder).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/common/ogg_stream.h"
#include "platform/common/pcm.h"
#include "platform/common/wav_decode.h"

namespace platform::common {

enum class StreamKind { Wav, Ogg };

struct StreamSource {
    StreamKind kind = StreamKind::Wav;
    std::vector<uint8_t> bytes;  // the whole file
    SoundFormat format;
    WavLayout wav;  // for a WAV: where its samples lie
};

constexpr int ReaderWindowFrames = 2048;

struct VoiceReader {
    VoiceReader() = default;
    VoiceReader(const VoiceReader&) = delete;
    VoiceReader& operator=(const VoiceReader&) = delete;
    ~VoiceReader() { closeOggDecoder(decoder); }

    OggDecoder* decoder = nullptr;  // for an Ogg source
    int64_t decoderFrame = 0;       // the frame the decoder gives next; -1 when unknown
    int64_t windowFirst = 0;
    int windowFrames = 0;
    int16_t window[ReaderWindowFrames * 2];  // interleaved, the source's channels
};

// A reader for one copy of the source; nullptr when its decoder cannot open.
std::unique_ptr<VoiceReader> openVoiceReader(const StreamSource& source);

// The source's frame `frame` (0 .. format.frames - 1) as a left and a right
// sample, decoding on from the reader's window or seeking to it. False when
// the stream cannot give it (damaged or shorter than its headers said).
bool readSourceFrame(const StreamSource& source, VoiceReader& reader, int64_t frame, int32_t& left,
                     int32_t& right);

}  // namespace platform::common
