// The blend mode in force for every image and box drawn.
#pragma once

#include <cstdint>

namespace platform::common {

// Additive blending with its strength (0..255), or plain drawing.
struct Blend {
    bool additive;
    int strength;
};

Blend currentBlend();
// Back to plain drawing.
void resetBlend();

// What an additive draw adds to each channel of the pixel below, per value of
// the drawn pixel's channel: value x strength / 255, in the channel's own
// precision (5 bits red and blue, 6 bits green).
struct AddTables {
    uint8_t red[32];
    uint8_t green[64];
    uint8_t blue[32];
};
AddTables addTablesFor(int strength);

// The pixel below with the amounts added, each channel saturating.
inline uint16_t addSaturating(uint16_t below, unsigned addRed, unsigned addGreen,
                              unsigned addBlue) {
    unsigned red = (below >> 11) + addRed;
    unsigned green = ((below >> 5) & 63u) + addGreen;
    unsigned blue = (below & 31u) + addBlue;
    red = red > 31u ? 31u : red;
    green = green > 63u ? 63u : green;
    blue = blue > 31u ? 31u : blue;
    return static_cast<uint16_t>((red << 11) | (green << 5) | blue);
}

}  // namespace platform::common
