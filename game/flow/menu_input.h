// The keys of a menu or a screen, read once a frame as presses: a key
// counts when it goes down, so one held on entry (the key that opened the
// screen) or held on counts once.
#pragma once

struct MenuInput {
    int held = ~0;  // the Pad* bits at the last look; all held at first
    bool escapeHeld = true;
};

struct MenuPresses {
    int pad = 0;          // Pad* bits pressed this frame
    bool escape = false;  // Escape, or the browser page's menu button
};

MenuPresses readMenuPresses(MenuInput& input);
// True while any pad bit, Escape or the menu button is held: a screen that
// closes waits for them to go up, so that the key that closed it does not
// also act after.
bool menuKeysHeld();
