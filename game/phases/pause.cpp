#include "game/phases/pause.h"

#include "game/phases/frame_pacing.h"
#include "game/timing_and_layout.h"
#include "platform/platform.h"

namespace {

bool pausePressed(GameRun& run) {
    const bool down = platform::keyDown(platform::KeyPause) != 0;
    const bool pressed = down && !run.pauseHeld;
    run.pauseHeld = down;
    return pressed;
}

}  // namespace

// While paused the window keeps its messages handled and its picture shown,
// one frame's pacing at a time.
bool quitWhenPaused(GameRun& run) {
    if (!pausePressed(run)) return false;
    // Loaded at the first pause: a game never paused loads what it always did.
    if (run.pausedImage < 0) run.pausedImage = platform::loadImage(data_files::PausedPicture);
    platform::pauseSounds(1);
    platform::dimScreenUnder(run.pausedImage, PausedX, PausedY);
    bool quit = false;
    while (!quit && !pausePressed(run)) {
        quit = quitAfterFrame(platform::milliseconds());
    }
    platform::pauseSounds(0);
    return quit;
}
