// PNG files in and out through libpng, as 8-bit RGB.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::common {

struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // width x height x 3 bytes, row by row
};

// Palette and grey images are expanded to RGB, 16-bit channels cut to 8 and
// alpha dropped. False when the bytes are no PNG, are malformed or
// truncated, or the picture is larger than MaxPictureSide on a side or
// MaxPicturePixels in all.
bool decodePng(const uint8_t* bytes, size_t size, RgbPicture& picture);
constexpr int MaxPictureSide = 8192;
constexpr int MaxPicturePixels = 4096 * 4096;

// The file decoded as above; false also when it is missing or larger than
// MaxPngFileBytes.
bool readPng(const char* path, RgbPicture& picture);
constexpr size_t MaxPngFileBytes = size_t{64} << 20;

// rgb holds width x height x 3 bytes. False when it cannot be written.
bool writePng(const char* path, int width, int height, const uint8_t* rgb);

}  // namespace platform::common
