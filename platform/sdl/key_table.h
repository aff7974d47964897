// The keys that give the pad bits on the keyboard, in one table for the
// backend's input and for programs that press keys themselves (the demo).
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
