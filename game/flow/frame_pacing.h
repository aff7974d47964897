// Every frame of every phase lasts at least 16 ms and ends with the quit
// check: the window closed, or Escape held while Escape quits (the run's
// EscapeRole, game/flow/escape_role.h).
#pragma once

#include "game/flow/escape_role.h"
#include "platform/platform.h"

// Flips the screen, pads the frame that began at frameStart (milliseconds)
// out to 16 ms and makes the quit check. True when the program must end.
bool quitAfterFrame(EscapeRole escape, int frameStart);
// The quit check of a screen that reads Escape itself (Settings, a menu):
// as quitAfterFrame, but only a closed window ends the program.
bool closedAfterFrame(int frameStart);
// Steps of pacing alone: nothing is drawn or flipped, so the last picture
// stays on screen. True as soon as a step's quit check asks to end.
bool quitDuringWait(EscapeRole escape, int frames);

inline bool neverPaused() { return false; }

// The frames of a phase that lasts while its sound plays (Stage intro,
// Stage clear, Miss, Ending, End of game): each clears the screen, calls
// `draw`, and ends as quitAfterFrame does; then `pause` may pause the phase
// (the Stage intro's: pauseWhenAsked). True when the phase must end.
template <typename Draw, typename Pause = bool (*)()>
bool quitWhileSoundPlays(EscapeRole escape, int sound, Draw draw, Pause pause = &neverPaused) {
    while (platform::soundPlaying(sound) == 1) {
        const int frameStart = platform::milliseconds();
        platform::clearScreen();
        draw();
        if (quitAfterFrame(escape, frameStart) || pause()) {
            return true;
        }
    }
    return false;
}
