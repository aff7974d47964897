/*
 * Converts decoded sound to the mixer's format by walking the mixer's frames and finding each
 * one's place in the source. Positions are computed afresh from the frame number in whole numbers,
 * so no rounding error builds up over a long sound.
 */
#include "platform/common/resample.h"

int64_t platform::common::mixFramesFor(int64_t sourceFrames, int rate) {
    if (rate <= 0 || sourceFrames <= 0) return 0;
    // Rounds down: 100 frames at 48000 Hz give 91, not 91.875.
    return sourceFrames * core::MixRate / rate;
}

int64_t platform::common::mixFramesOf(const Pcm& pcm) {
    if (pcm.channels <= 0) return 0;
    return mixFramesFor(static_cast<int64_t>(pcm.samples.size()) / pcm.channels, pcm.rate);
}

platform::common::SourcePoint platform::common::sourcePointOf(int64_t mixFrame, int rate) {
    // Mixer frame 3 at 22050 Hz gives 66150: whole frame 1 and fraction 22050 of 44100, halfway to
    // frame 2.
    const int64_t position = mixFrame * rate;
    return {position / core::MixRate, position % core::MixRate};
}

std::vector<int16_t> platform::common::toMixFormat(const Pcm& pcm) {
    const int64_t frames = mixFramesOf(pcm);
    const auto sourceFrames = static_cast<int64_t>(pcm.samples.size()) / pcm.channels;
    std::vector<int16_t> mixed(static_cast<size_t>(frames) * 2);
    const auto sampleAt = [&](int64_t frame, int side) {
        const int channel = pcm.channels == 2 ? side : 0;
        return int64_t{pcm.samples[static_cast<size_t>(frame * pcm.channels + channel)]};
    };
    for (int64_t frame = 0; frame < frames; ++frame) {
        const SourcePoint point = sourcePointOf(frame, pcm.rate);
        // The last source frame has no successor, so it is blended with itself.
        const int64_t next = point.whole + 1 < sourceFrames ? point.whole + 1 : point.whole;
        for (int side = 0; side < 2; ++side) {
            mixed[static_cast<size_t>(frame * 2 + side)] =
                interpolate(sampleAt(point.whole, side), sampleAt(next, side), point.fraction);
        }
    }
    return mixed;
}
