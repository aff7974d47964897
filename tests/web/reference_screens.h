// The pictures the headless game draws from the same data, to hold the
// browser's screenshots against, and how to read a screenshot.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace web_test {

// 0xRRGGBB, row by row.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    uint32_t at(int x, int y) const {
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
};

// An empty picture when the file is missing or not a PNG.
Picture readPng(const std::string& path);

// The first Title frame, the first Stage intro frame (Z pressed in the
// second Title frame) and the first Play frame, drawn by the game on the
// headless backend with the data folder given. Run from a working folder
// where "data" may be made.
struct ReferenceScreens {
    Picture title;
    Picture intro;
    Picture play;
};
ReferenceScreens drawReferenceScreens(const std::string& dataFolder);

// The ten digits the panel draws, 8 x 8 each, from the data folder's
// number.png as the 16-bit screen shows them.
std::vector<Picture> panelDigits(const std::string& dataFolder);

}  // namespace web_test
