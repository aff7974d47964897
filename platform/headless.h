// What the headless backend offers beyond platform.h, for tests and tools:
// a virtual clock, scripted input and window close, the framebuffer to read,
// and a log of the sounds started and stopped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace headless {

// Puts the whole platform back to its first state: clock 0, no images,
// sounds or files, no scripted input, no editor asked for, start allowed,
// window open.
void reset();

// ---- Clock ----
// The virtual clock in milliseconds. It advances only through wait() and
// paced flips; nothing really sleeps.
int64_t clock();
// Each flipScreen advances the clock by this many ms (default 0: the game's
// own pacing wait then brings every frame to 16 ms).
void setFlipCost(int ms);

// ---- Input ----
// Bits returned by readPad while no source is set.
void setPad(int bits);
// When set, every readPad call asks the source for its bits.
void setPadSource(int (*source)(void* context), void* context);
void setKey(int key, bool held);
// The next platform::takePressedKey gives this SDL key name (a key pressed).
void pressKey(const char* name);
// The next platform::takePressedPadButton gives this button name.
void pressPadButton(const char* name);
// What platform::bindKeys last gave `action` (slot 0 or 1), and
// platform::bindPadButtons the Start (0) and Pause (1) buttons; "" before.
std::string boundKey(int action, int slot);
std::string boundPadButton(int which);
// What readMouse returns from now on (x, y -1: outside the picture).
void setMouse(int x, int y, int buttons);
// processMessages returns -1 from now on.
void closeWindow();
// Called after every flipScreen (screenshots, scripted closes, ...).
void setFlipHook(void (*hook)(void* context), void* context);
// startLibrary returns -1 while set.
void setStartFails(bool fails);

// ---- Screen ----
// What platform::setWindowScale last asked (1 at first).
int windowScale();
// While set, nothing is drawn (the back buffer keeps what it holds): for runs
// that need the game's state alone. reset() clears it.
void setDrawingSkipped(bool skipped);
uint16_t pixel(int x, int y);   // RGB565 of the back buffer
const uint16_t* framebuffer();  // 640 x 480, row by row
int flipCount();
// Writes the back buffer as an RGB PNG; false when it cannot be written.
bool saveScreenshot(const char* path);

// ---- Sound ----
enum class SoundCall { PlayOnce, PlayLoop, Stop };
struct SoundEvent {
    int64_t ms;  // virtual clock at the call
    int handle;
    SoundCall call;
};
const std::vector<SoundEvent>& soundLog();
void clearSoundLog();

}  // namespace headless
