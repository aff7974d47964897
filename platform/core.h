// The seam between the shared platform code (platform/common) and the two
// backends. Only backends include this; the game sees platform.h alone.
#pragma once

#include <cstdint>

namespace platform::core {

constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 480;
constexpr int MixRate = 44100;  // the mixer's output rate, stereo

// ---- Provided by platform/common ----

// The 640 x 480 RGB565 back buffer, row by row.
uint16_t* backBuffer();

// Mixes `frames` stereo frames of every sounding copy into out (interleaved
// left/right, saturating) and advances them. Called by the SDL audio callback.
void mixerRender(int16_t* out, int frames);
// Advances every sounding copy by `frames` without producing output: sounds
// keep their timing where nothing is heard (headless clock, no audio device).
void mixerAdvance(int frames);
// While held, the mixer renders silence and moves nothing on (a pause).
void holdMixer(bool held);

// While set, clearing and drawing leave the back buffer as it is: a run
// that needs only the game's state (verifying a replay) skips the pixels.
void setDrawingSkipped(bool skipped);
bool drawingSkipped();

// Releases every image, sound and open file (end library).
void releaseAll();

// ---- Provided by each backend ----

// Held around every change of the mixer's state made from the game thread,
// so that an audio callback on another thread never sees half a change.
void lockAudio();
void unlockAudio();

}  // namespace platform::core
