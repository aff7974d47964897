/*
 * Hands out single source frames from a small decoded window that each reader keeps.
 * readSourceFrame answers from the window when it can and otherwise has fillWindow decode a new
 * one starting at the wanted frame. Reading forward is therefore cheap, while a jump in an Ogg
 * costs a seek.
 */
#include "platform/common/sound_stream.h"

#include <algorithm>
#include <new>

namespace {

using platform::common::StreamKind;
using platform::common::StreamSource;
using platform::common::VoiceReader;

// Decodes the frames from `frame` on into the window: a WAV is read where it
// lies; an Ogg decoder goes on where it stopped, or seeks first.
bool fillWindow(const StreamSource& source, VoiceReader& reader, int64_t frame) {
    reader.windowFirst = frame;
    // Emptied first, so that a failed fill leaves no stale samples to be taken for this frame.
    reader.windowFrames = 0;
    // Cut short at the end of the sound: with 5000 frames, a window from 4096 holds 904.
    const auto wanted = static_cast<int>(
        std::min<int64_t>(platform::common::ReaderWindowFrames, source.format.frames - frame));
    if (wanted <= 0) return false;
    if (source.kind == StreamKind::Wav) {
        platform::common::readWavFrames(source.bytes.data(), source.wav, frame, wanted,
                                        reader.window);
        reader.windowFrames = wanted;
        return true;
    }
    if (frame != reader.decoderFrame) {
        reader.decoderFrame = platform::common::seekOggDecoder(reader.decoder, frame) ? frame : -1;
        if (reader.decoderFrame < 0) return false;
    }
    const int got = platform::common::decodeOggFrames(reader.decoder, reader.window, wanted);
    if (got <= 0) {
        // No wanted frame equals -1, so the next fill seeks before it decodes.
        reader.decoderFrame = -1;
        return false;
    }
    // The decoder may give fewer frames than wanted; only those count as held, and the next fill
    // goes on after them.
    reader.windowFrames = got;
    reader.decoderFrame += got;
    return true;
}

}  // namespace

std::unique_ptr<VoiceReader> platform::common::openVoiceReader(const StreamSource& source) {
    std::unique_ptr<VoiceReader> reader(new (std::nothrow) VoiceReader);
    if (!reader || source.kind == StreamKind::Wav) return reader;
    reader->decoder = openOggDecoder(source.bytes.data(), source.bytes.size());
    if (!reader->decoder) reader.reset();
    return reader;
}

bool platform::common::readSourceFrame(const StreamSource& source, VoiceReader& reader,
                                       int64_t frame, int32_t& left, int32_t& right) {
    const bool inWindow =
        frame >= reader.windowFirst && frame < reader.windowFirst + reader.windowFrames;
    if (!inWindow && !fillWindow(source, reader, frame)) return false;
    const int channels = source.format.channels;
    const int16_t* samples = reader.window + (frame - reader.windowFirst) * channels;
    left = samples[0];
    // For mono this is index 0 again, so both sides get the same sample.
    right = samples[channels - 1];
    return true;
}
