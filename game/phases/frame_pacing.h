// Every frame of every phase lasts at least 16 ms and ends with the quit
// check.
#pragma once

#include "platform/platform.h"

// Flips the screen, pads the frame that began at frameStart (milliseconds)
// out to 16 ms and makes the quit check. True when the program must end.
bool quitAfterFrame(int frameStart);
// Steps of pacing alone: nothing is drawn or flipped, so the last picture
// stays on screen. True as soon as a step's quit check asks to end.
bool quitDuringWait(int frames);

// The frames of a phase that lasts while its sound plays (Stage intro,
// Stage clear, Miss, Ending, End of game): each clears the screen, calls
// `draw`, and ends as quitAfterFrame does. True when the program must end.
template <typename Draw>
bool quitWhileSoundPlays(int sound, Draw draw) {
    while (platform::soundPlaying(sound) == 1) {
        const int frameStart = platform::milliseconds();
        platform::clearScreen();
        draw();
        if (quitAfterFrame(frameStart)) {
            return true;
        }
    }
    return false;
}
