// Bringing decoded sound to the mixer's format: 44100 Hz stereo.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/common/pcm.h"

namespace platform::common {

// How many mixer frames the sound lasts.
int64_t mixFramesOf(const Pcm& pcm);

// Interleaved stereo at the mixer's rate, linearly interpolated; mono is
// copied to both sides.
std::vector<int16_t> toMixFormat(const Pcm& pcm);

}  // namespace platform::common
