// The player's keys and pad buttons (platform::bindKeys, bindPadButtons),
// as the input and the pad read them.
#pragma once

#include <SDL.h>

namespace platform::sdl {

// The Pad* bits of the held keys (held: one flag per scancode).
int boundKeyBits(const bool (&held)[SDL_NUM_SCANCODES]);
// True while a pause key is held.
bool pauseKeyHeld(const bool (&held)[SDL_NUM_SCANCODES]);
SDL_GameControllerButton startButton();
SDL_GameControllerButton pauseButton();

}  // namespace platform::sdl
