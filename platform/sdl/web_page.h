// What the SDL backend's browser build asks of the page for itself (the
// program's part is platform/web_page.h). Only the browser build has it.
#pragma once

namespace platform::sdl::web {

// Returns once the page has shown the frame just drawn: at the display's
// next refresh, as a flip waits for the vertical blank on the desktop.
void awaitDisplayRefresh();
// The pad bits the page's touch controls hold down now (web/touch_controls.js).
int touchPadBits();
// True while a touch control standing for the key (platform::Key*) is held.
bool touchKeyHeld(int key);
// True once after the player picked a replay on the page: it waits at
// platform::web::PickedReplay.
bool replayPicked();
// Says `message` on the page, in place of a message box.
void showMessage(const char* message);
// Detaches the sound device's audio node from SDL's callback; called just
// before the device closes.
void detachAudioNode();

}  // namespace platform::sdl::web
