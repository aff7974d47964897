// The headless screen: the back buffer itself, counted flips and screenshots.
#include <cstddef>
#include <vector>

#include "platform/common/colour.h"
#include "platform/common/flip_overlay.h"
#include "platform/common/png_io.h"
#include "platform/core.h"
#include "platform/headless/headless_state.h"
#include "platform/platform.h"

using platform::core::ScreenHeight;
using platform::core::ScreenWidth;

// The order matters to the hook, which runs last: the overlay is already in the back buffer, the
// flip is counted and the clock has moved, so a screenshot or a scripted close sees the finished
// frame.
void platform::flipScreen() {
    platform::common::drawFlipOverlay();
    headless::internal::State& current = headless::internal::state();
    ++current.flips;
    headless::internal::advanceClock(current.flipCost);
    if (current.flipHook) current.flipHook(current.flipContext);
}

void headless::setFlipHook(void (*hook)(void* context), void* context) {
    internal::state().flipHook = hook;
    internal::state().flipContext = context;
}

int headless::flipCount() { return internal::state().flips; }

// This is the back buffer itself, not a copy, so later drawing shows through the pointer.
const uint16_t* headless::framebuffer() { return platform::core::backBuffer(); }

// 0 outside the screen.
uint16_t headless::pixel(int x, int y) {
    if (x < 0 || x >= ScreenWidth || y < 0 || y >= ScreenHeight) return 0;
    // Rows follow each other without gaps: (2, 1) is element 642.
    return platform::core::backBuffer()[y * ScreenWidth + x];
}

// Each channel widened to 8 bits by repeating its top bits, so full white
// stays 255.
bool headless::saveScreenshot(const char* path) {
    std::vector<uint8_t> rgb;
    rgb.reserve(size_t{ScreenWidth} * ScreenHeight * 3);
    const uint16_t* pixels = platform::core::backBuffer();
    for (int i = 0; i < ScreenWidth * ScreenHeight; ++i) {
        const int red = platform::common::red5(pixels[i]);
        const int green = platform::common::green6(pixels[i]);
        const int blue = platform::common::blue5(pixels[i]);
        // Red 16 becomes 128 + 4 = 132, and 31 becomes 248 + 7 = 255; a shift alone would stop at
        // 248.
        rgb.push_back(static_cast<uint8_t>(red << 3 | red >> 2));
        // Green has 6 bits, so it moves up by 2 and repeats its top 2: 63 becomes 252 + 3 = 255.
        rgb.push_back(static_cast<uint8_t>(green << 2 | green >> 4));
        rgb.push_back(static_cast<uint8_t>(blue << 3 | blue >> 2));
    }
    return platform::common::writePng(path, ScreenWidth, ScreenHeight, rgb.data());
}
