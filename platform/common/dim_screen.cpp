#include "platform/common/blend.h"
#include "platform/core.h"
#include "platform/platform.h"

void platform::dimScreenUnder(int handle, int x, int y) {
    if (core::drawingSkipped()) return;
    uint16_t* pixel = core::backBuffer();
    // Each of the three fields shifted down by one, the bit that falls into
    // the next field's top cleared.
    for (int i = 0; i < core::ScreenWidth * core::ScreenHeight; ++i) {
        pixel[i] = static_cast<uint16_t>((pixel[i] >> 1) & 0x7BEF);
    }
    const common::Blend blend = common::currentBlend();
    setBlend(BlendNone, 0);
    drawImage(x, y, handle, 1);
    setBlend(blend.additive ? BlendAdd : BlendNone, blend.strength);
}
