#include "platform/common/resample.h"

#include "platform/core.h"

int64_t platform::common::mixFramesOf(const Pcm& pcm) {
    if (pcm.rate <= 0 || pcm.channels <= 0) return 0;
    const auto sourceFrames = static_cast<int64_t>(pcm.samples.size()) / pcm.channels;
    return sourceFrames * core::MixRate / pcm.rate;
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
        // The source position of this frame, as a whole frame and a fraction
        // of MixRate.
        const int64_t position = frame * pcm.rate;
        const int64_t whole = position / core::MixRate;
        const int64_t fraction = position % core::MixRate;
        const int64_t next = whole + 1 < sourceFrames ? whole + 1 : whole;
        for (int side = 0; side < 2; ++side) {
            const int64_t from = sampleAt(whole, side);
            const int64_t to = sampleAt(next, side);
            mixed[static_cast<size_t>(frame * 2 + side)] =
                static_cast<int16_t>(from + (to - from) * fraction / core::MixRate);
        }
    }
    return mixed;
}
