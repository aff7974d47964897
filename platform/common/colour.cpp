/*
 * Packs a colour into RGB565, clamping channels first so none spills into its neighbour.
 */
#include "platform/common/colour.h"

#include <algorithm>

#include "platform/platform.h"

int platform::colourOf(int red, int green, int blue) {
    return common::rgb565(std::clamp(red, 0, 255), std::clamp(green, 0, 255),
                          std::clamp(blue, 0, 255));
}
