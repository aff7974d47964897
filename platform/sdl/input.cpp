// Keyboard and game pad on SDL. The keys held are followed from the key
// events handled by the message loop; the pad is the first game controller
// attached, opened and closed as controllers come and go.
#include <cstdint>

#include "platform/platform.h"
#include "platform/sdl/key_table.h"
#include "platform/sdl/sdl_backend.h"

namespace platform::sdl {
namespace {

// A stick direction counts beyond 35 % of its travel.
constexpr int64_t DeadZonePercent = 35;
constexpr int64_t StickTravel = 32767;

// Mappings for pads that SDL does not know, in SDL's own text format,
// beside the game's data directory.
constexpr const char* MappingFile = "gamecontrollerdb.txt";

struct ButtonBit {
    SDL_GameControllerButton button;
    int bit;
};

constexpr ButtonBit PadButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadDown},   {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadRight}, {SDL_CONTROLLER_BUTTON_DPAD_UP, PadUp},
    {SDL_CONTROLLER_BUTTON_A, PadStart},
};

bool held[SDL_NUM_SCANCODES];
SDL_GameController* pad = nullptr;

// -1 toward the low end beyond the dead zone, +1 toward the high end, else 0.
int stickDirection(Sint16 value) {
    const int64_t scaled = int64_t{value} * 100;
    if (scaled > DeadZonePercent * StickTravel) {
        return 1;
    }
    if (-scaled > DeadZonePercent * StickTravel) {
        return -1;
    }
    return 0;
}

void openFirstPad() {
    for (int i = 0; pad == nullptr && i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i)) {
            pad = SDL_GameControllerOpen(i);
        }
    }
}

void closePad() {
    if (pad != nullptr) {
        SDL_GameControllerClose(pad);
        pad = nullptr;
    }
}

void notePadRemoved(SDL_JoystickID removed) {
    if (pad != nullptr && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == removed) {
        closePad();
        openFirstPad();
    }
}

int padBits() {
    if (pad == nullptr) {
        return 0;
    }
    int bits = 0;
    const int across = stickDirection(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX));
    const int down = stickDirection(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY));
    bits |= across < 0 ? PadLeft : across > 0 ? PadRight : 0;
    bits |= down < 0 ? PadUp : down > 0 ? PadDown : 0;
    for (const ButtonBit& entry : PadButtons) {
        if (SDL_GameControllerGetButton(pad, entry.button)) {
            bits |= entry.bit;
        }
    }
    return bits;
}

void releaseAllKeys() {
    for (bool& key : held) {
        key = false;
    }
}

int keyboardBits() {
    int bits = 0;
    for (const KeyBit& entry : PadKeys) {
        if (held[entry.key]) {
            bits |= entry.bit;
        }
    }
    return bits;
}

}  // namespace

void openInput() {
    releaseAllKeys();
    // SDL drops pad input while the window lacks focus, and some drivers
    // never report focus; the game stands still while inactive anyway.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        return;
    }
    SDL_GameControllerAddMappingsFromFile(MappingFile);
    openFirstPad();
}

void closeInput() { closePad(); }

void noteInputEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (event.key.keysym.scancode < SDL_NUM_SCANCODES) {
            held[event.key.keysym.scancode] = event.type == SDL_KEYDOWN;
        }
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            releaseAllKeys();  // their releases go to another window
        }
        break;
    case SDL_CONTROLLERDEVICEADDED:
        openFirstPad();
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        notePadRemoved(event.cdevice.which);
        break;
    default:
        break;
    }
}

}  // namespace platform::sdl

namespace platform {

using namespace platform::sdl;

int readPad() { return keyboardBits() | padBits(); }

int keyDown(int key) {
    if (key == KeyEscape) {
        return held[SDL_SCANCODE_ESCAPE] ? 1 : 0;
    }
    return 0;
}

}  // namespace platform
