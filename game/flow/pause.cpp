#include "game/flow/pause.h"

#include "game/flow/frame_pacing.h"
#include "game/flow/pause_menu.h"
#include "game/load_files.h"
#include "game/timing_and_layout.h"
#include "platform/platform.h"

namespace {

bool pausePressed(GameRun& run) {
    const bool down = platform::keyDown(platform::KeyPause) != 0;
    const bool pressed = down && !run.pauseHeld;
    run.pauseHeld = down;
    return pressed;
}

// Escape or the page's menu button going down (neither held at the last
// look); `button` tells whether the menu button is held.
bool backKeyPressed(GameRun& run, bool& button) {
    button = platform::keyDown(platform::KeyMenu) != 0;
    const bool down = button || platform::keyDown(platform::KeyEscape) != 0;
    const bool pressed = down && !run.escapeHeld;
    run.escapeHeld = down;
    return pressed;
}

// Escape pressed where it opens the menu, or the menu button, which opens it
// whatever Escape does.
bool menuPressed(GameRun& run) {
    bool button = false;
    return backKeyPressed(run, button) && (button || !escapeQuits(run.escape));
}

// While paused the window keeps its messages handled and its picture shown,
// one frame's pacing at a time.
AfterPause pausedUntilPressedAgain(GameRun& run) {
    for (;;) {
        if (quitAfterFrame(run.escape, platform::milliseconds())) return AfterPause::Quit;
        if (pausePressed(run)) return AfterPause::Play;
        if (menuPressed(run)) return runPauseMenu(run);
    }
}

}  // namespace

// A watched replay has keys of its own (features/replay/replay_watch.h).
AfterPause pauseWhenAsked(GameRun& run) {
    if (run.escape == EscapeRole::LeavesWatching) return AfterPause::Play;
    const bool paused = pausePressed(run);
    const bool menu = menuPressed(run);
    if (!paused && !menu) return AfterPause::Play;
    // Loaded at the first pause: a game never paused loads what it always did.
    if (run.pausedImage < 0) run.pausedImage = loadPictureFile(data_files::PausedPicture);
    platform::pauseSounds(1);
    platform::dimScreenUnder(run.pausedImage, PausedX, PausedY);
    const AfterPause after = menu ? runPauseMenu(run) : pausedUntilPressedAgain(run);
    platform::pauseSounds(0);
    // The key that ended the pause counts as held, not as a new press.
    run.pauseHeld = platform::keyDown(platform::KeyPause) != 0;
    run.escapeHeld =
        platform::keyDown(platform::KeyEscape) != 0 || platform::keyDown(platform::KeyMenu) != 0;
    if (after == AfterPause::Title) {
        platform::stopSound(run.phaseSound);
        run.carriedHighScore = run.panel.highScore;
    }
    return after;
}

bool escapePressedToQuit(GameRun& run) {
    bool button = false;
    return backKeyPressed(run, button) && !button && !escapeQuits(run.escape);
}
