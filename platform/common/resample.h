// Bringing decoded sound to the mixer's format: 44100 Hz stereo. Mixer frame
// f plays the source at frame f x rate / 44100, linearly interpolated between
// that frame and the next; mono is copied to both sides.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/common/pcm.h"
#include "platform/core.h"

namespace platform::common {

// How many mixer frames `sourceFrames` frames at `rate` last.
int64_t mixFramesFor(int64_t sourceFrames, int rate);
int64_t mixFramesOf(const Pcm& pcm);

// Where mixer frame f lies in the source: a whole frame and a fraction of
// the mixer rate.
struct SourcePoint {
    int64_t whole;
    int64_t fraction;
};
SourcePoint sourcePointOf(int64_t mixFrame, int rate);

// One side's value `fraction` of the way from one source sample to the next.
inline int16_t interpolate(int64_t from, int64_t to, int64_t fraction) {
    return static_cast<int16_t>(from + (to - from) * fraction / core::MixRate);
}

// The whole sound at the mixer's rate in stereo, interleaved.
std::vector<int16_t> toMixFormat(const Pcm& pcm);

}  // namespace platform::common
