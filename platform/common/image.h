// A loaded image: RGB565 pixels with the runs of opaque pixels of each row
// worked out at load, so that drawing with the colour key copies runs.
#pragma once

#include <cstdint>
#include <vector>

namespace platform::common {

struct OpaqueRun {
    uint16_t start;
    uint16_t length;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint16_t> pixels;    // row by row
    std::vector<OpaqueRun> runs;     // every row's runs, left to right
    std::vector<uint32_t> firstRun;  // runs of row r: [firstRun[r], firstRun[r + 1])
    bool keyed = false;              // some pixel has the colour key
};

// The 8-bit colour of the colour key.
struct KeyColour {
    int red;
    int green;
    int blue;
};

}  // namespace platform::common
