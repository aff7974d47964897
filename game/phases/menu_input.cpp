/*
 * Turns held buttons and Escape into single presses by comparing each read with the state the last
 * one left in the caller's MenuInput.
 */
#include "game/phases/menu_input.h"

#include "platform/platform.h"

MenuPresses readMenuPresses(MenuInput& input) {
    const int pad = platform::readPad();
    const bool escape = platform::keyDown(platform::KeyEscape) != 0;
    const MenuPresses presses{pad & ~input.held, escape && !input.escapeHeld};
    input.held = pad;
    input.escapeHeld = escape;
    return presses;
}

bool menuKeysHeld() {
    return platform::readPad() != 0 || platform::keyDown(platform::KeyEscape) != 0;
}
