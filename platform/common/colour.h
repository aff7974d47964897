// RGB565, the back buffer's pixel format: red in bits 11-15, green in 5-10,
// blue in 0-4.
#pragma once

#include <cstdint>

namespace platform::common {

inline uint16_t rgb565(int red, int green, int blue) {
    return static_cast<uint16_t>(((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3));
}

inline int red5(uint16_t pixel) { return pixel >> 11; }
inline int green6(uint16_t pixel) { return (pixel >> 5) & 63; }
inline int blue5(uint16_t pixel) { return pixel & 31; }

}  // namespace platform::common
