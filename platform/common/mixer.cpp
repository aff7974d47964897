// The mixer: every sounding copy of every sound, scaled by its sound's gain,
// summed with saturation into interleaved stereo at 44100 Hz. Runs on the
// audio thread (under the backend's audio lock) or, without an audio device,
// on the game's clock: then the copies are only moved on, nothing decoded.
#include <algorithm>

#include "platform/common/resample.h"
#include "platform/common/sound_store.h"
#include "platform/core.h"

namespace {

using platform::common::Sound;
using platform::common::Voice;

constexpr int ChunkFrames = 512;

bool held = false;

int32_t scaled(int32_t sample, int32_t gain) {
    return static_cast<int32_t>((int64_t{sample} * gain) >> 16);
}

void finishVoice(Voice& voice) {
    voice.position = 0;
    voice.playing = voice.looping;
}

// Adds up to `frames` frames of the voice into sum and moves it on; a looped
// voice wraps to its start, a single one stops at its end.
void mixVoice(const Sound& sound, Voice& voice, int32_t* sum, int frames) {
    int done = 0;
    while (voice.playing && done < frames) {
        const int64_t count = std::min<int64_t>(frames - done, sound.frameCount - voice.position);
        const int16_t* source = sound.frames.data() + voice.position * 2;
        for (int64_t i = 0; i < count * 2; ++i) sum[done * 2 + i] += scaled(source[i], sound.gain);
        done += static_cast<int>(count);
        voice.position += count;
        if (voice.position == sound.frameCount) finishVoice(voice);
    }
}

// The same for a copy that decodes as it plays. Each mixer frame lies
// between two source frames; at the end of a looped copy the second is the
// first frame again, so the seam is decoded across. A frame the stream
// cannot give ends the copy quietly.
void mixStreamedVoice(const Sound& sound, Voice& voice, int32_t* sum, int frames) {
    const platform::common::StreamSource& stream = sound.stream;
    for (int i = 0; i < frames && voice.playing; ++i) {
        const platform::common::SourcePoint point =
            platform::common::sourcePointOf(voice.position, stream.format.rate);
        int32_t left = 0;
        int32_t right = 0;
        bool read =
            platform::common::readSourceFrame(stream, *voice.reader, point.whole, left, right);
        if (read && point.fraction != 0) {
            int64_t next = point.whole + 1;
            if (next == stream.format.frames) next = voice.looping ? 0 : point.whole;
            int32_t nextLeft = 0;
            int32_t nextRight = 0;
            read =
                platform::common::readSourceFrame(stream, *voice.reader, next, nextLeft, nextRight);
            left = platform::common::interpolate(left, nextLeft, point.fraction);
            right = platform::common::interpolate(right, nextRight, point.fraction);
        }
        if (!read) {
            voice.position = 0;
            voice.playing = false;
            return;
        }
        sum[i * 2] += scaled(left, sound.gain);
        sum[i * 2 + 1] += scaled(right, sound.gain);
        if (++voice.position == sound.frameCount) finishVoice(voice);
    }
}

void advanceVoice(const Sound& sound, Voice& voice, int frames) {
    if (!voice.playing) return;
    voice.position += frames;
    if (voice.position < sound.frameCount) return;
    if (voice.looping) {
        voice.position %= sound.frameCount;
    } else {
        voice.position = 0;
        voice.playing = false;
    }
}

}  // namespace

void platform::core::holdMixer(bool hold) { held = hold; }

void platform::core::mixerRender(int16_t* out, int frames) {
    if (held) {
        std::fill_n(out, frames * 2, int16_t{0});
        return;
    }
    int32_t sum[ChunkFrames * 2];
    for (int done = 0; done < frames; done += ChunkFrames) {
        const int count = std::min(ChunkFrames, frames - done);
        std::fill_n(sum, count * 2, 0);
        for (Sound& sound : common::allSounds()) {
            for (Voice& voice : sound.voices) {
                if (voice.reader) {
                    mixStreamedVoice(sound, voice, sum, count);
                } else {
                    mixVoice(sound, voice, sum, count);
                }
            }
        }
        for (int i = 0; i < count * 2; ++i)
            out[done * 2 + i] =
                static_cast<int16_t>(std::clamp<int32_t>(sum[i], INT16_MIN, INT16_MAX));
    }
}

void platform::core::mixerAdvance(int frames) {
    if (frames <= 0 || held) return;
    for (Sound& sound : common::allSounds()) {
        for (Voice& voice : sound.voices) advanceVoice(sound, voice, frames);
    }
}
