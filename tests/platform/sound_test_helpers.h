// Listening to the mixer in tests.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core.h"

// The next `frames` stereo frames the mixer produces (interleaved).
inline std::vector<int16_t> renderFrames(int frames) {
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    platform::core::mixerRender(out.data(), frames);
    return out;
}

// The left sample of the next mixed frame.
inline int currentLevel() { return renderFrames(1)[0]; }
