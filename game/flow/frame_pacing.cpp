#include "game/flow/frame_pacing.h"

#include <cstdint>

#include "platform/platform.h"

namespace {

constexpr int FrameMs = 16;

// The clock's difference taken modulo 2^32, so that its wrap after 24 days
// of running is just another frame.
void paceFrame(int frameStart) {
    const int elapsed = static_cast<int>(static_cast<uint32_t>(platform::milliseconds()) -
                                         static_cast<uint32_t>(frameStart));
    if (elapsed < FrameMs) {
        platform::wait(FrameMs - elapsed);
    }
}

// The window closed or Escape held (while it quits).
bool quitRequested(EscapeRole escape) {
    return platform::processMessages() != 0 ||
           (escapeQuits(escape) && platform::keyDown(platform::KeyEscape) != 0);
}

}  // namespace

bool quitAfterFrame(EscapeRole escape, int frameStart) {
    platform::flipScreen();
    paceFrame(frameStart);
    return quitRequested(escape);
}

bool closedAfterFrame(int frameStart) {
    platform::flipScreen();
    paceFrame(frameStart);
    return platform::processMessages() != 0;
}

bool quitDuringWait(EscapeRole escape, int frames) {
    for (int step = 0; step < frames; ++step) {
        paceFrame(platform::milliseconds());
        if (quitRequested(escape)) {
            return true;
        }
    }
    return false;
}
