// libpng reports errors by longjmp back to the setjmp in the function that
// called it. The functions that do so hold only plain values and make no
// call that could jump other than libpng's, so the jump skips no destructor;
// what they fill and free is their callers'.
#include "platform/common/png_io.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/common/read_whole_file.h"

namespace {

using platform::common::MaxPicturePixels;
using platform::common::MaxPictureSide;

// The game writes no output: libpng's messages are dropped, its errors end
// the read or write through the jump.
void quietError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void quietWarning(png_structp, png_const_charp) {}

struct PngSource {
    const uint8_t* bytes;
    size_t size;
    size_t position;
};

void readSource(png_structp png, png_bytep into, size_t count) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (count > source->size - source->position) png_error(png, "truncated");
    std::memcpy(into, source->bytes + source->position, count);
    source->position += count;
}

// Reads the header and sets libpng to give 8-bit RGB rows; false when the
// bytes are no PNG or a picture larger than the limits.
bool readHeader(png_structp png, png_infop info, PngSource* source, png_uint_32& width,
                png_uint_32& height) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, source, readSource);
    png_set_user_limits(png, MaxPictureSide, MaxPictureSide);
    png_read_info(png, info);
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    if (static_cast<uint64_t>(width) * height > MaxPicturePixels) png_error(png, "too large");

    png_set_strip_16(png);
    png_set_palette_to_rgb(png);
    png_set_expand_gray_1_2_4_to_8(png);
    png_set_gray_to_rgb(png);
    png_set_strip_alpha(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 3)
        png_error(png, "not 8-bit RGB");
    return true;
}

// Decodes every row into place; false when the data is damaged or cut short.
bool readRows(png_structp png, png_bytep* rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

bool encodeRgb(FILE* file, int width, int height, const uint8_t* rgb) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, quietError, quietWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int row = 0; row < height; ++row)
        png_write_row(png, rgb + static_cast<size_t>(row) * static_cast<size_t>(width) * 3);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

// The rows are decoded straight into the picture's buffer.
bool platform::common::decodePng(const uint8_t* bytes, size_t size, RgbPicture& picture) {
    if (!bytes) return false;
    PngSource source = {bytes, size, 0};
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, quietError, quietWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    bool decoded = info && readHeader(png, info, &source, width, height);
    if (decoded) {
        const size_t rowBytes = static_cast<size_t>(width) * 3;
        picture.rgb.resize(rowBytes * height);
        std::vector<png_bytep> rows(height);
        for (png_uint_32 row = 0; row < height; ++row)
            rows[row] = picture.rgb.data() + row * rowBytes;
        decoded = readRows(png, rows.data());
        picture.width = static_cast<int>(width);
        picture.height = static_cast<int>(height);
    }
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (!decoded) picture = RgbPicture{};
    return decoded;
}

bool platform::common::readPng(const char* path, RgbPicture& picture) {
    std::vector<uint8_t> bytes;
    return readWholeFile(path, MaxPngFileBytes, bytes) &&
           decodePng(bytes.data(), bytes.size(), picture);
}

bool platform::common::writePng(const char* path, int width, int height, const uint8_t* rgb) {
    if (!path || !rgb || width <= 0 || height <= 0) return false;
    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    const bool written = encodeRgb(file, width, height, rgb);
    const bool closed = std::fclose(file) == 0;
    return written && closed;
}
