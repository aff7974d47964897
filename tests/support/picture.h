// Pictures for the tests: a PNG file read, colours compared with the slack a
// 16-bit screen needs, and the game's RGB565 colours widened to 8 bits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

// Pixels as 0xRRGGBB, or 0xAARRGGBB when read with their alpha.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // row by row; empty when unreadable

    uint32_t at(int x, int y) const {
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
};

enum class Alpha { Dropped, Kept };

// The PNG file's pixels; an empty picture when it is missing or no PNG.
Picture readPng(const std::string& path, Alpha alpha = Alpha::Dropped);

// A 16-bit screen gives each 8-bit channel back within this much.
constexpr int ScreenSlack = 8;

// Red, green and blue each within `slack` (alpha is not compared).
bool closeTo(uint32_t seen, uint32_t wanted, int slack = ScreenSlack);

// How many pixels of `wanted` differ beyond the slack from those of `seen`
// at the same place; every one of them when `seen` is smaller.
size_t differingPixels(const Picture& seen, const Picture& wanted, int slack = ScreenSlack);

// The game's RGB565 colour as 0xRRGGBB, each channel's top bits repeated
// into its low ones, as SDL widens it for a 24-bit screen.
uint32_t widenRgb565(uint16_t colour);

}  // namespace test_support
