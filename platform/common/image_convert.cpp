/*
 * Converts the pixels and finds the opaque runs in a single pass over the cut. The key is compared
 * with the 8-bit colour before conversion, because RGB565 merges colours that differ only in their
 * low bits.
 */
#include "platform/common/image_convert.h"

#include <algorithm>
#include <cstddef>

#include "platform/common/colour.h"

namespace {

bool isKey(const uint8_t* rgb, platform::common::KeyColour key) {
    return rgb[0] == key.red && rgb[1] == key.green && rgb[2] == key.blue;
}

}  // namespace

platform::common::Image platform::common::cutImage(const RgbPicture& picture, int left, int top,
                                                   int width, int height, KeyColour key) {
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    image.firstRun.reserve(static_cast<size_t>(height) + 1);
    for (int y = 0; y < height; ++y) {
        // Pushed before the row's own runs, so a fully transparent row gets an empty range.
        image.firstRun.push_back(static_cast<uint32_t>(image.runs.size()));
        const uint8_t* source = picture.rgb.data() +
                                (static_cast<size_t>(top + y) * static_cast<size_t>(picture.width) +
                                 static_cast<size_t>(left)) *
                                    3;
        // Starts afresh on each row, so no run continues from one row into the next.
        bool inRun = false;
        for (int x = 0; x < width; ++x, source += 3) {
            image.pixels.push_back(rgb565(source[0], source[1], source[2]));
            const bool opaque = !isKey(source, key);
            // A row of key, A, B, key, C gives the runs {1, 2} and {4, 1}.
            if (opaque && inRun) {
                ++image.runs.back().length;
            } else if (opaque) {
                image.runs.push_back({static_cast<uint16_t>(x), 1});
            }
            inRun = opaque;
        }
    }
    // The closing entry lets the last row find its end at firstRun[r + 1] too.
    image.firstRun.push_back(static_cast<uint32_t>(image.runs.size()));
    // Without key pixels there is exactly one full-width run per row. The count alone is not
    // enough: one row with two runs and one with none still add up to the height, but those runs
    // are short.
    image.keyed = image.runs.size() != static_cast<size_t>(height) ||
                  std::any_of(image.runs.begin(), image.runs.end(),
                              [width](const OpaqueRun& run) { return run.length != width; });
    return image;
}
