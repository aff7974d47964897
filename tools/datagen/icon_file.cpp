/*
 * Encodes a 32 x 32 picture as a one-image .ico and then as a PNG with alpha. Pixels are first
 * reduced to palette indices; then the whole .ico is laid out in memory in the order directory,
 * bitmap header, palette, pixels, mask. The PNG is written only after the .ico has succeeded.
 */
#include "tools/datagen/icon_file.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "tools/datagen/little_endian.h"

bool writeIcon(const Image& image, const std::string& icoPath, const std::string& pngPath) {
    constexpr int Side = 32;
    if (image.width != Side || image.height != Side) return false;

    // Palette: entry 0 stands under the clear pixels; the figure's colours
    // follow in the order they first appear.
    std::vector<Rgb> palette{Rgb{0, 0, 0}};
    std::vector<uint8_t> index(Side * Side, 0);
    for (int i = 0; i < Side * Side; ++i) {
        const Rgb c = image.pixels[i];
        if (c == ColourKey) continue;
        size_t k = 1;
        while (k < palette.size() && !(palette[k] == c)) ++k;
        if (k == palette.size()) palette.push_back(c);
        // Entry 0 is taken and an index must fit in a byte, which leaves 1..255 for the figure's
        // colours.
        if (k > 255) return false;
        index[i] = uint8_t(k);
    }

    const uint32_t pixelBytes = Side * Side;
    const uint32_t maskBytes = 4 * Side;
    // 40 + 1024 + 1024 + 128 = 2216 bytes: header, palette, pixels, and a mask of 4 bytes a row.
    const uint32_t imageBytes = 40 + 256 * 4 + pixelBytes + maskBytes;
    std::vector<uint8_t> out;
    put16(out, 0);  // icon directory: reserved, type 1 (icon), one image
    put16(out, 1);
    put16(out, 1);
    out.insert(out.end(), {Side, Side, 0, 0});  // 0 colours means 256
    put16(out, 1);                              // planes
    put16(out, 8);                              // bits per pixel
    put32(out, imageBytes);
    // The image starts after the 6-byte directory header and its single 16-byte entry, at byte 22.
    put32(out, 6 + 16);
    put32(out, 40);  // bitmap header; its height counts the image and the mask
    put32(out, Side);
    put32(out, 2 * Side);
    put16(out, 1);
    put16(out, 8);
    put32(out, 0);
    put32(out, pixelBytes + maskBytes);
    put32(out, 0);
    put32(out, 0);
    put32(out, 256);
    put32(out, 0);
    // The header promises 256 entries, so unused ones are filled with black; the order is blue,
    // green, red.
    for (int k = 0; k < 256; ++k) {
        const Rgb c = k < static_cast<int>(palette.size()) ? palette[k] : Rgb{0, 0, 0};
        out.insert(out.end(), {c.b, c.g, c.r, 0});
    }
    for (int y = Side - 1; y >= 0; --y)  // rows bottom-up
        for (int x = 0; x < Side; ++x) out.push_back(index[y * Side + x]);
    for (int y = Side - 1; y >= 0; --y)
        for (int byte = 0; byte < 4; ++byte) {
            uint8_t bits = 0;
            // A set bit means a clear pixel, the leftmost in the highest bit: x = 10 is byte 1,
            // bit 2, value 0x20.
            for (int bit = 0; bit < 8; ++bit)
                if (image.at(byte * 8 + bit, y) == ColourKey) bits |= uint8_t(0x80 >> bit);
            out.push_back(bits);
        }

    FILE* file = std::fopen(icoPath.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    // fclose is called first, so the file is closed even after a short write.
    if (std::fclose(file) != 0 || !written) return false;
    return writePngWithAlpha(image, pngPath);
}
