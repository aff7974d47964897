// What is drawn over every frame just before it is presented (set through
// platform::setFlipOverlay); both backends' flipScreen call it. It draws
// with plain drawing and leaves the blend mode as it found it.
#pragma once

namespace platform::common {

void drawFlipOverlay();

}  // namespace platform::common
