// Drawing an image with its top-left pixel at (x, y), clipped to the screen:
// whole rows copied when every pixel is drawn, the precomputed opaque runs
// when the colour key is left out, and added under additive blending.
#include <algorithm>
#include <cstring>

#include "platform/common/back_buffer.h"
#include "platform/common/blend.h"
#include "platform/common/colour.h"
#include "platform/common/image_store.h"
#include "platform/platform.h"

namespace {

using platform::common::AddTables;

void addPixels(uint16_t* target, const uint16_t* source, int count, const AddTables& add) {
    for (int i = 0; i < count; ++i) {
        const uint16_t pixel = source[i];
        target[i] = platform::common::addSaturating(target[i], add.red[platform::common::red5(pixel)],
                                                    add.green[platform::common::green6(pixel)],
                                                    add.blue[platform::common::blue5(pixel)]);
    }
}

// Puts count pixels from source onto target, plainly or added.
void putPixels(uint16_t* target, const uint16_t* source, int count, const AddTables* add) {
    if (add)
        addPixels(target, source, count, *add);
    else
        std::memcpy(target, source, static_cast<size_t>(count) * sizeof(uint16_t));
}

}  // namespace

void platform::drawImage(int x, int y, int handle, int transparent) {
    const common::Image* image = common::imageAt(handle);
    if (!image) return;
    // The visible columns [left, right) and rows [top, bottom), in the image.
    const int64_t left = std::max<int64_t>(0, -int64_t{x});
    const int64_t right = std::min<int64_t>(image->width, int64_t{core::ScreenWidth} - x);
    const int64_t top = std::max<int64_t>(0, -int64_t{y});
    const int64_t bottom = std::min<int64_t>(image->height, int64_t{core::ScreenHeight} - y);
    if (left >= right || top >= bottom) return;

    const common::Blend blend = common::currentBlend();
    AddTables tables{};
    if (blend.additive) tables = common::addTablesFor(blend.strength);
    const AddTables* add = blend.additive ? &tables : nullptr;

    for (int64_t row = top; row < bottom; ++row) {
        const uint16_t* source = image->pixels.data() + row * image->width;
        // Image column c lands at screen column x + c.
        uint16_t* screenLine = common::screenRow(static_cast<int>(y + row));
        if (!transparent) {
            putPixels(screenLine + (x + left), source + left, static_cast<int>(right - left), add);
            continue;
        }
        const uint32_t firstRun = image->firstRun[static_cast<size_t>(row)];
        const uint32_t endRun = image->firstRun[static_cast<size_t>(row) + 1];
        for (uint32_t run = firstRun; run < endRun; ++run) {
            const int64_t start = std::max<int64_t>(image->runs[run].start, left);
            const int64_t end = std::min<int64_t>(image->runs[run].start + image->runs[run].length, right);
            if (start < end)
                putPixels(screenLine + (x + start), source + start, static_cast<int>(end - start), add);
        }
    }
}
