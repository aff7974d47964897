/*
 * Decodes PNG files through libpng's simplified API into one 32-bit number a pixel, and compares
 * such pictures channel by channel. differingPixels counts the pixels that closeTo refuses, and
 * widenRgb565 brings a 16-bit colour into the same layout.
 */
#include "tests/support/picture.h"

#include <png.h>

#include <cstdlib>

namespace test_support {

Picture readPng(const std::string& path, Alpha alpha) {
    png_image image{};
    // libpng refuses an image whose version is not set before the first call.
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return {};
    // The bytes lie in memory as alpha, red, green, blue on any machine, so the pixels below are
    // put together byte by byte.
    image.format = PNG_FORMAT_ARGB;
    std::vector<uint8_t> argb(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, argb.data(), 0, nullptr) == 0) return {};
    Picture picture{static_cast<int>(image.width), static_cast<int>(image.height), {}};
    picture.pixels.reserve(argb.size() / 4);
    const uint32_t kept = alpha == Alpha::Kept ? 0xffffffff : 0xffffff;
    for (size_t i = 0; i + 3 < argb.size(); i += 4) {
        picture.pixels.push_back((uint32_t{argb[i]} << 24 | uint32_t{argb[i + 1]} << 16 |
                                  uint32_t{argb[i + 2]} << 8 | argb[i + 3]) &
                                 kept);
    }
    return picture;
}

bool closeTo(uint32_t seen, uint32_t wanted, int slack) {
    for (int shift = 0; shift <= 16; shift += 8) {
        const int difference =
            static_cast<int>((seen >> shift) & 0xff) - static_cast<int>((wanted >> shift) & 0xff);
        if (std::abs(difference) > slack) return false;
    }
    return true;
}

size_t differingPixels(const Picture& seen, const Picture& wanted, int slack) {
    // A larger seen is allowed; only its top left part of wanted's size is compared.
    if (seen.width < wanted.width || seen.height < wanted.height) return wanted.pixels.size();
    size_t differing = 0;
    for (int y = 0; y < wanted.height; ++y) {
        for (int x = 0; x < wanted.width; ++x) {
            differing += closeTo(seen.at(x, y), wanted.at(x, y), slack) ? 0 : 1;
        }
    }
    return differing;
}

// Repeating the top bits makes full intensity reach 255: 31 gives 248 + 7. 0x8410 holds 16, 32, 16
// and becomes 0x848284.
uint32_t widenRgb565(uint16_t colour) {
    const uint32_t red = (colour >> 11) & 31;
    const uint32_t green = (colour >> 5) & 63;
    const uint32_t blue = colour & 31;
    return (red << 3 | red >> 2) << 16 | (green << 2 | green >> 4) << 8 | (blue << 3 | blue >> 2);
}

}  // namespace test_support
