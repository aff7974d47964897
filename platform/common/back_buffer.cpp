#include "platform/common/back_buffer.h"

#include <algorithm>

#include "platform/core.h"
#include "platform/platform.h"

namespace {
uint16_t screen[platform::common::ScreenPixels];
bool skipped = false;
}  // namespace

uint16_t* platform::core::backBuffer() { return screen; }

void platform::core::setDrawingSkipped(bool skip) { skipped = skip; }

bool platform::core::drawingSkipped() { return skipped; }

void platform::clearScreen() {
    if (!skipped) std::fill_n(screen, common::ScreenPixels, uint16_t{0});
}

// There is only the back buffer: drawing already goes there.
void platform::drawToBackBuffer() {}
