// The keys the game reads on the keyboard that platform/key_names.h does not
// name, by SDL scancode: the keys that give the pad bits and the pause key,
// for the backend's input, for programs that press keys themselves (the
// demo) and for the manual page's test, which names them as settings.txt
// does (SDL_GetScancodeName).
#pragma once

#include <SDL.h>

#include "platform/platform.h"

namespace platform::sdl {

struct KeyBit {
    SDL_Scancode key;
    int bit;
};

// The arrow keys and the keypad's 2, 4, 6 and 8 move; Z starts. The first
// key listed for a bit is its main key.
constexpr KeyBit PadKeys[] = {
    {SDL_SCANCODE_DOWN, PadDown}, {SDL_SCANCODE_KP_2, PadDown},   {SDL_SCANCODE_LEFT, PadLeft},
    {SDL_SCANCODE_KP_4, PadLeft}, {SDL_SCANCODE_RIGHT, PadRight}, {SDL_SCANCODE_KP_6, PadRight},
    {SDL_SCANCODE_UP, PadUp},     {SDL_SCANCODE_KP_8, PadUp},     {SDL_SCANCODE_Z, PadStart},
};

// P pauses until the player binds other keys (key_bindings.h).
constexpr SDL_Scancode DefaultPauseKey = SDL_SCANCODE_P;

// Alt with this key switches between window and full screen.
constexpr SDL_Keycode FullScreenKey = SDLK_RETURN;

// The main key of a pad bit; SDL_SCANCODE_UNKNOWN for a bit no key gives.
constexpr SDL_Scancode mainKeyFor(int bit) {
    for (const KeyBit& entry : PadKeys) {
        if (entry.bit == bit) {
            return entry.key;
        }
    }
    return SDL_SCANCODE_UNKNOWN;
}

}  // namespace platform::sdl
