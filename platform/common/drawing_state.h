// The drawing state a backend restores when it starts afresh.
#pragma once

namespace platform::common {

// A black back buffer, plain drawing and the first colour key.
void resetDrawingState();

}  // namespace platform::common
