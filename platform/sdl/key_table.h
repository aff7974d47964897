// Every key the game reads on the keyboard, by SDL scancode: the keys that
// give the pad bits, the pause key and the keys of keyDown, in one table for
// the backend's input, for programs that press keys themselves (the demo)
// and for the manual page's test, which names them as settings.txt does
// (SDL_GetScancodeName).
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

// The keys of platform::keyDown but KeyPause (the bound pause keys and the
// pad's pause button): each held while either of its scancodes is.
struct GameKey {
    int key;
    SDL_Scancode scancode;
    SDL_Scancode alsoScancode;
};
constexpr GameKey GameKeys[] = {
    {KeyEscape, SDL_SCANCODE_ESCAPE, SDL_SCANCODE_UNKNOWN},
    {KeySpace, SDL_SCANCODE_SPACE, SDL_SCANCODE_UNKNOWN},
    {KeyPeriod, SDL_SCANCODE_PERIOD, SDL_SCANCODE_UNKNOWN},
    {KeyHome, SDL_SCANCODE_HOME, SDL_SCANCODE_UNKNOWN},
    {KeyLeft, SDL_SCANCODE_LEFT, SDL_SCANCODE_UNKNOWN},
    {KeyRight, SDL_SCANCODE_RIGHT, SDL_SCANCODE_UNKNOWN},
    {Key1, SDL_SCANCODE_1, SDL_SCANCODE_UNKNOWN},
    {Key2, SDL_SCANCODE_2, SDL_SCANCODE_UNKNOWN},
    {Key4, SDL_SCANCODE_4, SDL_SCANCODE_UNKNOWN},
    {Key0, SDL_SCANCODE_0, SDL_SCANCODE_UNKNOWN},
    {KeyS, SDL_SCANCODE_S, SDL_SCANCODE_UNKNOWN},
    {KeyR, SDL_SCANCODE_R, SDL_SCANCODE_UNKNOWN},
    {KeyE, SDL_SCANCODE_E, SDL_SCANCODE_UNKNOWN},
    {KeyW, SDL_SCANCODE_W, SDL_SCANCODE_UNKNOWN},
    {KeyV, SDL_SCANCODE_V, SDL_SCANCODE_UNKNOWN},
    {KeyM, SDL_SCANCODE_M, SDL_SCANCODE_UNKNOWN},
    {KeyF, SDL_SCANCODE_F, SDL_SCANCODE_UNKNOWN},
    {KeyX, SDL_SCANCODE_X, SDL_SCANCODE_UNKNOWN},
    {KeyU, SDL_SCANCODE_U, SDL_SCANCODE_UNKNOWN},
    {KeyY, SDL_SCANCODE_Y, SDL_SCANCODE_UNKNOWN},
    {KeyT, SDL_SCANCODE_T, SDL_SCANCODE_UNKNOWN},
    {KeyReturn, SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER},
    {KeyBackspace, SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_UNKNOWN},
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
