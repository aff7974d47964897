// An RGB picture in memory with the few drawing steps the generator needs,
// and its PNG writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
    uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

// Pixels of this colour are left out when a sprite is drawn.
constexpr Rgb ColourKey{255, 0, 255};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;

    Image() = default;
    Image(int w, int h, Rgb fill);
    Rgb at(int x, int y) const { return pixels[y * width + x]; }
    void set(int x, int y, Rgb c);  // clipped
    void fill(int x, int y, int w, int h, Rgb c);
    // Draws `src` scaled up by `scale`, leaving out its colour-key pixels
    // when `keyed`.
    void blit(const Image& src, int x, int y, int scale = 1, bool keyed = true);
    Image mirrored() const;
};

// Writes the picture as an 8-bit RGB PNG with no time stamp, so the same
// picture always gives the same bytes. False when the file cannot be written.
bool writePng(const Image& image, const std::string& path);
// The same picture with an alpha channel: colour-key pixels become clear.
bool writePngWithAlpha(const Image& image, const std::string& path);
