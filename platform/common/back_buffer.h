// The 640 x 480 back buffer every drawing operation writes to.
#pragma once

#include <cstdint>

#include "platform/core.h"

namespace platform::common {

constexpr int ScreenPixels = core::ScreenWidth * core::ScreenHeight;

inline uint16_t* screenRow(int y) { return core::backBuffer() + y * core::ScreenWidth; }

}  // namespace platform::common
