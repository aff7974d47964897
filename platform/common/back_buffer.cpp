#include "platform/common/back_buffer.h"

#include <algorithm>

#include "platform/platform.h"

namespace {
uint16_t screen[platform::common::ScreenPixels];
}

uint16_t* platform::core::backBuffer() { return screen; }

void platform::clearScreen() { std::fill_n(screen, common::ScreenPixels, uint16_t{0}); }

// There is only the back buffer: drawing already goes there.
void platform::drawToBackBuffer() {}
