// The game pad on SDL: the first pad attached, opened and closed as pads
// come and go. A pad SDL knows as a game controller is read through its
// mapping; any other is read as a plain joystick: the first stick (axes 0
// and 1) or hat 0 moves, button 0 starts.
#include <cstdint>

#include "platform/platform.h"
#include "platform/sdl/key_bindings.h"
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

constexpr ButtonBit ControllerButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadRight},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadUp},
};

struct HatBit {
    Uint8 hat;
    int bit;
};

constexpr HatBit HatBits[] = {{SDL_HAT_DOWN, PadDown},
                              {SDL_HAT_LEFT, PadLeft},
                              {SDL_HAT_RIGHT, PadRight},
                              {SDL_HAT_UP, PadUp}};

// The pad in use: a game controller (with its joystick), a plain joystick
// (controller null), or none (both null).
struct Pad {
    SDL_GameController* controller = nullptr;
    SDL_Joystick* joystick = nullptr;
};

Pad pad;
std::string pressedButton;  // the controller button pressed last, not yet taken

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

int stickBits(Sint16 x, Sint16 y) {
    const int across = stickDirection(x);
    const int down = stickDirection(y);
    return (across < 0   ? PadLeft
            : across > 0 ? PadRight
                         : 0) |
           (down < 0   ? PadUp
            : down > 0 ? PadDown
                       : 0);
}

void openPad(int index) {
    if (SDL_IsGameController(index)) {
        pad.controller = SDL_GameControllerOpen(index);
        pad.joystick =
            pad.controller != nullptr ? SDL_GameControllerGetJoystick(pad.controller) : nullptr;
    } else {
        pad.joystick = SDL_JoystickOpen(index);
    }
}

void openFirstPad() {
    for (int i = 0; pad.joystick == nullptr && i < SDL_NumJoysticks(); ++i) {
        openPad(i);
    }
}

void closePad() {
    if (pad.controller != nullptr) {
        SDL_GameControllerClose(pad.controller);
    } else if (pad.joystick != nullptr) {
        SDL_JoystickClose(pad.joystick);
    }
    pad = Pad{};
}

void notePadRemoved(SDL_JoystickID removed) {
    if (pad.joystick != nullptr && SDL_JoystickInstanceID(pad.joystick) == removed) {
        closePad();
        openFirstPad();
    }
}

int controllerBits(SDL_GameController* controller) {
    int bits = stickBits(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX),
                         SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY));
    for (const ButtonBit& entry : ControllerButtons) {
        if (SDL_GameControllerGetButton(controller, entry.button)) {
            bits |= entry.bit;
        }
    }
    if (SDL_GameControllerGetButton(controller, startButton())) bits |= PadStart;
    return bits;
}

int joystickBits(SDL_Joystick* joystick) {
    int bits = 0;
    if (SDL_JoystickNumAxes(joystick) >= 2) {
        bits |= stickBits(SDL_JoystickGetAxis(joystick, 0), SDL_JoystickGetAxis(joystick, 1));
    }
    if (SDL_JoystickNumHats(joystick) >= 1) {
        const Uint8 hat = SDL_JoystickGetHat(joystick, 0);
        for (const HatBit& entry : HatBits) {
            if ((hat & entry.hat) != 0) {
                bits |= entry.bit;
            }
        }
    }
    if (SDL_JoystickNumButtons(joystick) >= 1 && SDL_JoystickGetButton(joystick, 0)) {
        bits |= PadStart;
    }
    return bits;
}

}  // namespace

void openPads() {
    // SDL drops pad input while the window lacks focus, and some drivers
    // never report focus; the game stands still while inactive anyway.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    pressedButton.clear();
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        return;
    }
    SDL_GameControllerAddMappingsFromFile(MappingFile);
    openFirstPad();
}

void closePads() { closePad(); }

void notePadEvent(const SDL_Event& event) {
    // Every pad, controller or not, is announced as a joystick.
    if (event.type == SDL_JOYDEVICEADDED) {
        openFirstPad();
    } else if (event.type == SDL_JOYDEVICEREMOVED) {
        notePadRemoved(event.jdevice.which);
    } else if (event.type == SDL_CONTROLLERBUTTONDOWN && pad.controller != nullptr &&
               event.cbutton.which == SDL_JoystickInstanceID(pad.joystick)) {
        const char* name = SDL_GameControllerGetStringForButton(
            static_cast<SDL_GameControllerButton>(event.cbutton.button));
        pressedButton = name != nullptr ? name : "";
    }
}

std::string takePadButtonPressed() {
    std::string name;
    name.swap(pressedButton);
    return name;
}

int padBits() {
    if (pad.controller != nullptr) {
        return controllerBits(pad.controller);
    }
    return pad.joystick != nullptr ? joystickBits(pad.joystick) : 0;
}

bool padPauseHeld() {
    return pad.controller != nullptr && SDL_GameControllerGetButton(pad.controller, pauseButton());
}

}  // namespace platform::sdl
