// Keyboard and game pad on SDL. The keys held are followed from the key
// events handled by the message loop; the pad is read in pad.cpp.
#include "platform/platform.h"
#include "platform/sdl/key_table.h"
#include "platform/sdl/sdl_backend.h"
#ifdef __EMSCRIPTEN__
#include "platform/sdl/web_page.h"
#endif

namespace platform::sdl {
namespace {

bool held[SDL_NUM_SCANCODES];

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
    openPads();
}

void closeInput() { closePads(); }

void noteInputEvent(const SDL_Event& event) {
    notePadEvent(event);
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
    default:
        break;
    }
}

}  // namespace platform::sdl

namespace platform {

using namespace platform::sdl;

// Web hook: the page's touch controls give the same bits as keys and pads.
int readPad() {
#ifdef __EMSCRIPTEN__
    return keyboardBits() | padBits() | web::touchPadBits();
#else
    return keyboardBits() | padBits();
#endif
}

int keyDown(int key) {
    if (key == KeyEscape) {
        return held[SDL_SCANCODE_ESCAPE] ? 1 : 0;
    }
    return 0;
}

}  // namespace platform
