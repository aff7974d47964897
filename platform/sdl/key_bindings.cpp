/*
 * Holds one table of the keys and pad buttons bound to the player's actions and answers the input
 * code from it. The table starts with the defaults; bindKeys and bindPadButtons then overwrite it
 * in place. The queries read it on every call, so a new binding counts from the next one, while
 * the flags of held keys stay with the caller.
 */
#include "platform/sdl/key_bindings.h"

#include "platform/platform.h"
#include "platform/sdl/key_table.h"

namespace platform::sdl {
namespace {

constexpr int Actions = 6;
constexpr int KeysPerAction = 2;
// Indexed by action, like Bindings::keys. The last entry is 0, so its keys add nothing to
// boundKeyBits.
constexpr int ActionBits[Actions] = {PadUp, PadDown, PadLeft, PadRight, PadStart, 0};

struct Bindings {
    SDL_Scancode keys[Actions][KeysPerAction];
    SDL_GameControllerButton start = SDL_CONTROLLER_BUTTON_A;
    SDL_GameControllerButton pause = SDL_CONTROLLER_BUTTON_BACK;
};

// The keys of key_table.h.
Bindings defaults() {
    Bindings bindings{};
    for (auto& keys : bindings.keys) keys[0] = keys[1] = SDL_SCANCODE_UNKNOWN;
    for (const KeyBit& entry : PadKeys) {
        for (int action = 0; action < Actions; ++action) {
            if (ActionBits[action] != entry.bit) continue;
            SDL_Scancode* slot = bindings.keys[action];
            // The first key listed for a bit takes slot 0, a later one slot 1: for PadDown the
            // down arrow, then keypad 2.
            slot[slot[0] == SDL_SCANCODE_UNKNOWN ? 0 : 1] = entry.key;
        }
    }
    bindings.keys[BindPause][0] = DefaultPauseKey;
    return bindings;
}

Bindings bindings = defaults();

bool scancodeOf(const char* name, SDL_Scancode& key) {
    // Cleared first, so an unknown name leaves the slot without a key. A null or empty name does
    // too, but counts as success.
    key = SDL_SCANCODE_UNKNOWN;
    if (name == nullptr || name[0] == '\0') return true;
    key = SDL_GetScancodeFromName(name);
    return key != SDL_SCANCODE_UNKNOWN;
}

bool buttonOf(const char* name, SDL_GameControllerButton& button) {
    const SDL_GameControllerButton found = SDL_GameControllerGetButtonFromString(name);
    // Unlike scancodeOf, an unknown name keeps the button bound before.
    if (found == SDL_CONTROLLER_BUTTON_INVALID) return false;
    button = found;
    return true;
}

}  // namespace

int boundKeyBits(const bool (&held)[SDL_NUM_SCANCODES]) {
    int bits = 0;
    for (int action = 0; action < Actions; ++action) {
        for (const SDL_Scancode key : bindings.keys[action]) {
            // Empty slots hold SDL_SCANCODE_UNKNOWN, itself a valid index into held, so they must
            // be skipped.
            if (key != SDL_SCANCODE_UNKNOWN && held[key]) bits |= ActionBits[action];
        }
    }
    return bits;
}

bool pauseKeyHeld(const bool (&held)[SDL_NUM_SCANCODES]) {
    for (const SDL_Scancode key : bindings.keys[BindPause]) {
        if (key != SDL_SCANCODE_UNKNOWN && held[key]) return true;
    }
    return false;
}

SDL_GameControllerButton startButton() { return bindings.start; }
SDL_GameControllerButton pauseButton() { return bindings.pause; }

}  // namespace platform::sdl

namespace platform {

bool bindKeys(int action, const char* first, const char* second) {
    if (action < 0 || action >= sdl::Actions) return false;
    // Both names are looked up before the results are joined, so a bad first name does not stop
    // the second from being bound.
    const bool firstKnown = sdl::scancodeOf(first, sdl::bindings.keys[action][0]);
    const bool secondKnown = sdl::scancodeOf(second, sdl::bindings.keys[action][1]);
    return firstKnown && secondKnown;
}

bool bindPadButtons(const char* start, const char* pause) {
    const bool startKnown = sdl::buttonOf(start, sdl::bindings.start);
    const bool pauseKnown = sdl::buttonOf(pause, sdl::bindings.pause);
    return startKnown && pauseKnown;
}

}  // namespace platform
