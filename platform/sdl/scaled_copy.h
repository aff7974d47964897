// Writing rows of the 640 x 480 RGB565 back buffer into a window's pixels,
// widened to the window's format and multiplied by a whole scale in one
// pass: each picture row is written once and copied to the rows below it.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace platform::sdl {

// Where the 8-bit channels go in a 32-bit pixel, and the bits always set
// (an opaque alpha).
struct WideLayout {
    int redShift = 16;
    int greenShift = 8;
    int blueShift = 0;
    Uint32 opaque = 0;
};

// False for formats other than 32-bit packed RGB(A) with 8 bits a channel.
bool wideLayoutOf(Uint32 format, WideLayout& layout);

// An RGB565 colour in the layout, each channel widened by repeating its top
// bits, so full white stays 255.
inline Uint32 widen(uint16_t colour, const WideLayout& layout) {
    const Uint32 red = colour >> 11;
    const Uint32 green = (colour >> 5) & 63;
    const Uint32 blue = colour & 31;
    return (red << 3 | red >> 2) << layout.redShift |
           (green << 2 | green >> 4) << layout.greenShift |
           (blue << 3 | blue >> 2) << layout.blueShift | layout.opaque;
}

// `count` picture rows of 640 pixels from `rows`; `pixels` is where the first
// one's top-left pixel goes in the target, `pitch` the bytes from one target
// row to the next. The target holds 640 x scale by count x scale pixels from
// there.
void copyScaledWide(const uint16_t* rows, int count, const WideLayout& layout, void* pixels,
                    int pitch, int scale);
void copyScaled565(const uint16_t* rows, int count, void* pixels, int pitch, int scale);

}  // namespace platform::sdl
