/*
 * Holds a single copy of the back buffer: each keepScreen overwrites it, and restoreScreen leaves
 * it intact for further restores.
 */
#include <algorithm>

#include "platform/common/back_buffer.h"
#include "platform/core.h"
#include "platform/platform.h"

namespace {

uint16_t kept[platform::common::ScreenPixels];

}  // namespace

void platform::keepScreen() {
    const uint16_t* pixels = core::backBuffer();
    std::copy(pixels, pixels + common::ScreenPixels, kept);
}

// Before any keepScreen, the copy is black.
void platform::restoreScreen() { std::copy(kept, kept + common::ScreenPixels, core::backBuffer()); }
