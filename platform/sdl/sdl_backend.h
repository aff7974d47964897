// What the files of the SDL backend share among themselves: the window with
// its presentation, the audio device, the input devices and the message
// handling. The game sees platform.h alone.
#pragma once

#include <SDL.h>

#include <string>

namespace platform::sdl {

// ---- Window and presentation (window.cpp, presenter.cpp) ----

// The game's window, or nullptr before startLibrary and after endLibrary.
SDL_Window* window();
// Prepares presenting into `window` (presenter.cpp): false (with SDL's error
// set) when it cannot be presented at all.
bool openPresenter(SDL_Window* window);
void closePresenter();
// The name of the way in use: "software" (the window's frame buffer) or the
// accelerated renderer's ("opengl", ...), for tests.
const char* presenterName();
// The window's content was lost (uncovered): the next flip draws it whole.
void presenterExposed();
// Switches between a window and desktop full screen (Alt+Enter).
void toggleFullScreen();
// Gives the window the program icon, when the program set one
// (program_icon.cpp).
void showProgramIcon(SDL_Window* window);

// ---- Audio (audio.cpp) ----

// Opens the audio device, or carries on silently when there is none.
void openAudio();
void closeAudio();
// True when sounds are heard through a device (false: silent clock).
bool audioHeard();
// Pauses or resumes every playing sound (the window going inactive).
void pauseAudio(bool paused);
// Without a device, moves the sounds on by the real time since the last
// call, so that they end when they would have ended audibly.
void advanceSilentSounds();

// Sounds follow the game's clock: at rate 0 the device is silenced and the
// sounds move with that clock; at 2 to 4 the device plays them that much
// faster.
void audioClockRateChanged(int before, int rate);

// ---- The game's clock (game_clock.cpp) ----

// The game's clock in milliseconds (platform::setClockRate).
Uint64 gameTicks();
int clockRate();
// Moves the clock of rate 0 on by ms; at other rates it moves by itself.
void advanceStoppedClock(int ms);
// Whether a flip shows its picture: always at rate 1; otherwise once 16 ms
// of real time have passed since the last picture shown.
bool pictureDue();

// ---- Input (input.cpp) ----

void openInput();
void closeInput();
// Keeps the held keys and the first game pad up to date.
void noteInputEvent(const SDL_Event& event);
// A file was dropped on the window and not yet taken.
bool fileDropped();

// ---- Game pad (pad.cpp) ----

void openPads();
void closePads();
// Opens the first pad attached, and another when the one in use goes.
void notePadEvent(const SDL_Event& event);
// The pad's Pad* bits; 0 with no pad.
int padBits();
// The pad's pause button is held (a game controller's; a plain joystick has
// none).
bool padPauseHeld();
// The name of the game controller button pressed last since the last call,
// or "".
std::string takePadButtonPressed();

// ---- Messages (messages.cpp) ----

// Forgets a close and any inactivity: a fresh window starts active.
void resetMessages();

}  // namespace platform::sdl
