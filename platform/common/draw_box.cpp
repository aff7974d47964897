// Boxes over half-open ranges: x from min(x1, x2) up to but not including
// max(x1, x2), y likewise, clipped to the screen.
#include <algorithm>

#include "platform/common/back_buffer.h"
#include "platform/common/blend.h"
#include "platform/core.h"
#include "platform/platform.h"

namespace {

using platform::core::ScreenHeight;
using platform::core::ScreenWidth;

VESK_WIDE_PIXEL_LOOP void addToRow(uint16_t* row, int width, int16_t addRed, int16_t addGreen,
                                   int16_t addBlue) {
    for (int x = 0; x < width; ++x)
        row[x] = platform::common::addSaturating(row[x], addRed, addGreen, addBlue);
}

// Paints the half-open rectangle [left, right) x [top, bottom), clipped, with
// the colour or, under additive blending, adds the colour's share to it.
void paintRect(int left, int top, int right, int bottom, uint16_t colour) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, ScreenWidth);
    bottom = std::min(bottom, ScreenHeight);
    if (left >= right || top >= bottom) return;
    const int width = right - left;
    const platform::common::Blend blend = platform::common::currentBlend();
    if (!blend.additive) {
        for (int y = top; y < bottom; ++y)
            std::fill_n(platform::common::screenRow(y) + left, width, colour);
        return;
    }
    const int16_t addRed = platform::common::scaledChannel(colour >> 11, blend.strength);
    const int16_t addGreen = platform::common::scaledChannel((colour >> 5) & 63, blend.strength);
    const int16_t addBlue = platform::common::scaledChannel(colour & 31, blend.strength);
    for (int y = top; y < bottom; ++y)
        addToRow(platform::common::screenRow(y) + left, width, addRed, addGreen, addBlue);
}

// The one-pixel border of the range, each pixel painted once (so that an
// additive outline adds evenly at the corners).
void paintOutline(int left, int top, int right, int bottom, uint16_t colour) {
    paintRect(left, top, right, top + 1, colour);
    if (bottom - 1 > top) paintRect(left, bottom - 1, right, bottom, colour);
    if (bottom - top > 2) {
        paintRect(left, top + 1, left + 1, bottom - 1, colour);
        if (right - 1 > left) paintRect(right - 1, top + 1, right, bottom - 1, colour);
    }
}

}  // namespace

// The colour's low 16 bits are the RGB565 value.
void platform::drawBox(int x1, int y1, int x2, int y2, int colour, int filled) {
    if (core::drawingSkipped()) return;
    const int left = std::min(x1, x2);
    const int right = std::max(x1, x2);
    const int top = std::min(y1, y2);
    const int bottom = std::max(y1, y2);
    if (left == right || top == bottom) return;
    // One pixel beyond the screen on each side keeps every edge that lies
    // off the screen off it, and the arithmetic below far from overflow.
    const auto onX = [](int x) { return std::clamp(x, -1, ScreenWidth + 1); };
    const auto onY = [](int y) { return std::clamp(y, -1, ScreenHeight + 1); };
    const auto pixel = static_cast<uint16_t>(colour & 0xFFFF);
    if (filled)
        paintRect(onX(left), onY(top), onX(right), onY(bottom), pixel);
    else
        paintOutline(onX(left), onY(top), onX(right), onY(bottom), pixel);
}
