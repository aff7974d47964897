/*
 * Provides the drawing steps and PNG output for pictures in memory. fill, blit and mirrored place
 * pixels through set, which drops whatever falls outside, so a shape may hang over an edge.
 * writePng and writePngWithAlpha flatten the pixels into one byte buffer, row after row, and leave
 * the libpng work to writeRows.
 */
#include "tools/datagen/image.h"

#include <png.h>

#include <cstdio>

Image::Image(int w, int h, Rgb fillColour) : width(w), height(h), pixels(w * h, fillColour) {}

void Image::set(int x, int y, Rgb c) {
    if (x >= 0 && y >= 0 && x < width && y < height) pixels[y * width + x] = c;
}

void Image::fill(int x, int y, int w, int h, Rgb c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) set(i, j, c);
}

void Image::blit(const Image& src, int x, int y, int scale, bool keyed) {
    for (int j = 0; j < src.height * scale; ++j)
        for (int i = 0; i < src.width * scale; ++i) {
            // Dividing by scale repeats source pixels: at scale 2, target columns 6 and 7 both
            // read source column 3.
            const Rgb c = src.at(i / scale, j / scale);
            if (!keyed || !(c == ColourKey)) set(x + i, y + j, c);
        }
}

Image Image::mirrored() const {
    Image out(width, height, ColourKey);
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) out.set(width - 1 - i, j, at(i, j));
    return out;
}

static bool writeRows(const std::string& path, int width, int height, int colourType,
                      const std::vector<uint8_t>& bytes, int bytesPerPixel) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports an error by jumping back to this setjmp, which then returns nonzero, so later
    // failures are cleaned up here too. png, info and file must not change between here and the
    // last write, or their values after the jump would be undefined.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, width, height, 8, colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, bytes.data() + static_cast<size_t>(y) * width * bytesPerPixel);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may fail to reach the disk only at fclose, so its result decides.
    return std::fclose(file) == 0;
}

bool writePng(const Image& image, const std::string& path) {
    std::vector<uint8_t> bytes;
    bytes.reserve(image.pixels.size() * 3);
    for (const Rgb& c : image.pixels) bytes.insert(bytes.end(), {c.r, c.g, c.b});
    return writeRows(path, image.width, image.height, PNG_COLOR_TYPE_RGB, bytes, 3);
}

bool writePngWithAlpha(const Image& image, const std::string& path) {
    std::vector<uint8_t> bytes;
    bytes.reserve(image.pixels.size() * 4);
    for (const Rgb& c : image.pixels) {
        // Clear pixels become 0, 0, 0, 0, so the key colour cannot show at the edges when a viewer
        // blends neighbouring pixels.
        const bool clear = c == ColourKey;
        bytes.insert(bytes.end(), {uint8_t(clear ? 0 : c.r), uint8_t(clear ? 0 : c.g),
                                   uint8_t(clear ? 0 : c.b), uint8_t(clear ? 0 : 255)});
    }
    return writeRows(path, image.width, image.height, PNG_COLOR_TYPE_RGBA, bytes, 4);
}
