// Drawing an image with its top-left pixel at (x, y), clipped to the screen:
// whole rows copied when every pixel is drawn (or the image has no key
// pixels), the precomputed opaque runs when the colour key is left out, and
// added under additive blending.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/common/back_buffer.h"
#include "platform/common/blend.h"
#include "platform/common/image_store.h"
#include "platform/core.h"
#include "platform/platform.h"

namespace {

// Copies in 16-pixel blocks of fixed size, which the compiler turns into a
// few vector moves (the rows of sprites and tiles are short: a library call
// per row would cost more than the copy).
void copyPixels(uint16_t* target, const uint16_t* source, int count) {
    int done = 0;
    for (; done + 16 <= count; done += 16) std::memcpy(target + done, source + done, 32);
    for (; done < count; ++done) target[done] = source[done];
}

VESK_WIDE_PIXEL_LOOP void addPixels(uint16_t* target, const uint16_t* source, int count,
                                    uint8_t strength) {
    for (int i = 0; i < count; ++i)
        target[i] = platform::common::addScaled(target[i], source[i], strength);
}

// Puts count pixels from source onto target, plainly or added.
void putPixels(uint16_t* target, const uint16_t* source, int count, platform::common::Blend blend) {
    if (blend.additive)
        addPixels(target, source, count, blend.strength);
    else
        copyPixels(target, source, count);
}

}  // namespace

void platform::drawImage(int x, int y, int handle, int transparent) {
    if (core::drawingSkipped()) return;
    const common::Image* image = common::imageAt(handle);
    if (!image) return;
    // The visible columns [left, right) and rows [top, bottom), in the image;
    // image column c lands at screen column x + c.
    const int left = static_cast<int>(std::max<int64_t>(0, -int64_t{x}));
    const int right =
        static_cast<int>(std::min<int64_t>(image->width, int64_t{core::ScreenWidth} - x));
    const int top = static_cast<int>(std::max<int64_t>(0, -int64_t{y}));
    const int bottom =
        static_cast<int>(std::min<int64_t>(image->height, int64_t{core::ScreenHeight} - y));
    if (left >= right || top >= bottom) return;

    const common::Blend blend = common::currentBlend();
    const uint16_t* source = image->pixels.data() + static_cast<ptrdiff_t>(top) * image->width;
    uint16_t* screenLine = common::screenRow(y + top);
    for (int row = top; row < bottom;
         ++row, source += image->width, screenLine += core::ScreenWidth) {
        if (!transparent || !image->keyed) {
            putPixels(screenLine + (x + left), source + left, right - left, blend);
            continue;
        }
        const common::OpaqueRun* run =
            image->runs.data() + image->firstRun[static_cast<size_t>(row)];
        const common::OpaqueRun* endRun =
            image->runs.data() + image->firstRun[static_cast<size_t>(row) + 1];
        for (; run < endRun; ++run) {
            const int start = std::max<int>(run->start, left);
            const int end = std::min<int>(run->start + run->length, right);
            if (start < end)
                putPixels(screenLine + (x + start), source + start, end - start, blend);
        }
    }
}
