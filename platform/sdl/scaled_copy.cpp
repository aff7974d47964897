/*
 * Turns rows of RGB565 pixels into enlarged rows of a target, either widened to 32 bits or left as
 * they are. Both public copies share one template and differ only in pixel type and conversion.
 * wideLayoutOf comes first for a 32-bit target: it tells whether the format fits and yields the
 * layout that copyScaledWide needs.
 */
#include "platform/sdl/scaled_copy.h"

#include <cstring>

#include "platform/common/blend.h"
#include "platform/core.h"

namespace platform::sdl {
namespace {

constexpr int Width = core::ScreenWidth;

// Inlined where it is called with a constant scale, so that each of those
// gets a loop of its own that the compiler unrolls and vectorises.
template <typename Pixel, typename Convert>
[[gnu::always_inline]] inline void writeRow(const uint16_t* source, Pixel* target, int scale,
                                            Convert convert) {
    for (int x = 0; x < Width; ++x) {
        const Pixel pixel = convert(source[x]);
        for (int copy = 0; copy < scale; ++copy) target[x * scale + copy] = pixel;
    }
}

// Every picture row written once at the scale, then copied to the scale - 1
// rows below it.
template <typename Pixel, typename Convert>
[[gnu::always_inline]] inline void copyScaled(const uint16_t* rows, int count, void* pixels,
                                              int pitch, int scale, Convert convert) {
    auto* targetRow = static_cast<uint8_t*>(pixels);
    // Covers the picture's own width, not the pitch: at scale 2 with 32-bit pixels, 640 x 2 x 4 =
    // 5120 bytes. Whatever lies beside the picture in the target rows is left untouched.
    const size_t rowBytes = sizeof(Pixel) * static_cast<size_t>(Width * scale);
    for (int y = 0; y < count; ++y, rows += Width) {
        auto* target = reinterpret_cast<Pixel*>(targetRow);
        // Scales 1 to 4 are passed as constants to get the specialised loops; the default case
        // writes the same pattern for larger scales.
        switch (scale) {
        case 1:
            writeRow(rows, target, 1, convert);
            break;
        case 2:
            writeRow(rows, target, 2, convert);
            break;
        case 3:
            writeRow(rows, target, 3, convert);
            break;
        case 4:
            writeRow(rows, target, 4, convert);
            break;
        default:
            writeRow(rows, target, scale, convert);
            break;
        }
        // Copying the finished row avoids converting its colours again; at scale 1 the loop does
        // nothing.
        for (int copy = 1; copy < scale; ++copy)
            std::memcpy(targetRow + copy * pitch, targetRow, rowBytes);
        targetRow += scale * pitch;
    }
}

}  // namespace

// The layout is written only when the result is true. The packed layout test also turns away
// 32-bit formats with 10-bit channels.
bool wideLayoutOf(Uint32 format, WideLayout& layout) {
    if (SDL_BYTESPERPIXEL(format) != 4 || !SDL_ISPIXELFORMAT_PACKED(format) ||
        SDL_PIXELLAYOUT(format) != SDL_PACKEDLAYOUT_8888)
        return false;
    SDL_PixelFormat* details = SDL_AllocFormat(format);
    if (details == nullptr) return false;
    // The alpha mask doubles as the bits always set; for a format without alpha it is 0 and adds
    // nothing.
    layout = {details->Rshift, details->Gshift, details->Bshift, details->Amask};
    SDL_FreeFormat(details);
    return true;
}

VESK_WIDE_PIXEL_LOOP void copyScaledWide(const uint16_t* rows, int count, const WideLayout& layout,
                                         void* pixels, int pitch, int scale) {
    // With shifts 16, 8 and 0 and no opaque bits, pure red 0xF800 becomes 0x00FF0000.
    copyScaled<Uint32>(rows, count, pixels, pitch, scale,
                       [layout](uint16_t colour) { return widen(colour, layout); });
}

VESK_WIDE_PIXEL_LOOP void copyScaled565(const uint16_t* rows, int count, void* pixels, int pitch,
                                        int scale) {
    copyScaled<uint16_t>(rows, count, pixels, pitch, scale, [](uint16_t colour) { return colour; });
}

}  // namespace platform::sdl
