// The blend mode in force for every image and box drawn, and the arithmetic
// of additive drawing on RGB565 pixels.
#pragma once

#include <cstdint>

// Marks a pixel loop to be compiled twice, for AVX2 and for the baseline,
// with the processor choosing at load time (where the linker supports it).
#if defined(__GNUC__) && defined(__x86_64__) && defined(__ELF__)
#define VESK_WIDE_PIXEL_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define VESK_WIDE_PIXEL_LOOP
#endif

namespace platform::common {

// Additive blending with its strength, or plain drawing.
struct Blend {
    bool additive;
    uint8_t strength;
};

Blend currentBlend();
// Back to plain drawing.
void resetBlend();

// What an additive draw adds to a channel: the drawn channel value x
// strength / 255, in the channel's own precision (5 bits red and blue, 6
// green). Exact for products up to 63 x 255, with no division.
inline int16_t scaledChannel(int value, uint8_t strength) {
    const int product = value * strength;
    return static_cast<int16_t>((product + 1 + (product >> 8)) >> 8);
}

// The pixel below with the amounts added, each channel saturating. Written
// in 16-bit lanes so that loops over rows vectorise.
inline uint16_t addSaturating(uint16_t below, int16_t addRed, int16_t addGreen, int16_t addBlue) {
    auto red = static_cast<int16_t>((below >> 11) + addRed);
    auto green = static_cast<int16_t>(((below >> 5) & 63) + addGreen);
    auto blue = static_cast<int16_t>((below & 31) + addBlue);
    red = red < 31 ? red : int16_t{31};
    green = green < 63 ? green : int16_t{63};
    blue = blue < 31 ? blue : int16_t{31};
    return static_cast<uint16_t>(red << 11 | green << 5 | blue);
}

// The drawn pixel, scaled by the strength, added to the pixel below.
inline uint16_t addScaled(uint16_t below, uint16_t drawn, uint8_t strength) {
    return addSaturating(below, scaledChannel(drawn >> 11, strength),
                         scaledChannel((drawn >> 5) & 63, strength),
                         scaledChannel(drawn & 31, strength));
}

}  // namespace platform::common
