// The colour key applied to images as they are loaded.
#pragma once

namespace platform::common {

// Back to the first key, (255, 0, 255).
void resetColourKey();

}  // namespace platform::common
