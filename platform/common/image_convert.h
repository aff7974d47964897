// Turning a decoded picture (or one cell of it) into a drawable image.
#pragma once

#include "platform/common/image.h"
#include "platform/common/png_io.h"

namespace platform::common {

// The width x height part of the picture with its top-left at (left, top),
// which must lie inside the picture, converted to RGB565. A pixel is
// transparent when its 8-bit colour equals the key exactly.
Image cutImage(const RgbPicture& picture, int left, int top, int width, int height, KeyColour key);

}  // namespace platform::common
