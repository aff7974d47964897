/*
 * Turns held keys into presses by comparing each look with the previous one, kept in the caller's
 * MenuInput.
 */
#include "game/flow/menu_input.h"

#include "platform/platform.h"

namespace {

// The page's menu button goes back as Escape does.
bool escapeDown() {
    return platform::keyDown(platform::KeyEscape) != 0 || platform::keyDown(platform::KeyMenu) != 0;
}

}  // namespace

MenuPresses readMenuPresses(MenuInput& input) {
    const int pad = platform::readPad();
    const bool escape = escapeDown();
    // Bits 01 held, then 11, give 10; the initial ~0 masks everything on the first look.
    const MenuPresses presses{pad & ~input.held, escape && !input.escapeHeld};
    input.held = pad;
    input.escapeHeld = escape;
    return presses;
}

bool menuKeysHeld() { return platform::readPad() != 0 || escapeDown(); }
