// Every frame of every phase lasts at least 16 ms and ends with the quit
// check.
#pragma once

// Flips the screen, pads the frame that began at frameStart (milliseconds)
// out to 16 ms and makes the quit check. True when the program must end.
bool quitAfterFrame(int frameStart);
// Steps of pacing alone: nothing is drawn or flipped, so the last picture
// stays on screen. True as soon as a step's quit check asks to end.
bool quitDuringWait(int frames);
