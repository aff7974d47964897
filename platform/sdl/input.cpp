// Keyboard and game pad on SDL. The keys held are followed from the key
// events handled by the message loop; the pad is read in pad.cpp.
#include <cstdio>
#include <string>

#include "platform/key_names.h"
#include "platform/platform.h"
#include "platform/sdl/key_bindings.h"
#include "platform/sdl/key_table.h"
#include "platform/sdl/sdl_backend.h"
#ifdef __EMSCRIPTEN__
#include "platform/sdl/web_page.h"
#include "platform/web_page.h"
#endif

namespace platform::sdl {
namespace {

bool held[SDL_NUM_SCANCODES];
std::string droppedPath;  // the last file dropped on the window, not yet taken
std::string pressedKey;   // the last key pressed, not yet taken
int (*padSource)(void* context) = nullptr;
void* padContext = nullptr;

void releaseAllKeys() {
    for (bool& key : held) {
        key = false;
    }
}

int keyboardBits() { return boundKeyBits(held); }

}  // namespace

void openInput() {
    releaseAllKeys();
    pressedKey.clear();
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
        if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
            pressedKey = SDL_GetScancodeName(event.key.keysym.scancode);
        }
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            releaseAllKeys();  // their releases go to another window
        }
        break;
    case SDL_DROPFILE:
        if (event.drop.file != nullptr) {
            droppedPath = event.drop.file;
            SDL_free(event.drop.file);
        }
        break;
    default:
        break;
    }
}

// Web hook: a replay picked on the page counts as one dropped.
bool fileDropped() {
#ifdef __EMSCRIPTEN__
    if (web::replayPicked()) droppedPath = platform::web::PickedReplay;
#endif
    return !droppedPath.empty();
}

}  // namespace platform::sdl

namespace platform {

using namespace platform::sdl;

// The player's pad: keys, game pads and, in the browser, the page's touch
// controls (a web hook giving the same bits), unless a replay being watched
// supplies the bits instead.
int readPad() {
    if (padSource) return padSource(padContext);
#ifdef __EMSCRIPTEN__
    return keyboardBits() | padBits() | sdl::web::touchPadBits();
#else
    return keyboardBits() | padBits();
#endif
}

void setPadSource(int (*source)(void* context), void* context) {
    padSource = source;
    padContext = context;
}

namespace {

// Each key's scancodes by its names (platform/key_names.h), looked up once.

struct KeyScancodes {
    SDL_Scancode codes[KeyValues][2];
};

KeyScancodes scancodesByName() {
    KeyScancodes table{};
    for (int key = 0; key < KeyValues; ++key) {
        for (int which = 0; which < 2; ++which) {
            const char* name = keyName(key, which);
            table.codes[key][which] =
                name[0] != '\0' ? SDL_GetScancodeFromName(name) : SDL_SCANCODE_UNKNOWN;
        }
    }
    return table;
}

int keyboardKeyDown(int key) {
    if (key == KeyPause) return pauseKeyHeld(held) || padPauseHeld() ? 1 : 0;
    if (key < 0 || key >= KeyValues) return 0;
    static const KeyScancodes scancodes = scancodesByName();
    for (const SDL_Scancode code : scancodes.codes[key]) {
        if (code != SDL_SCANCODE_UNKNOWN && held[code]) return 1;
    }
    return 0;
}

}  // namespace

// Web hook: the page's touch controls hold keys too.
int keyDown(int key) {
#ifdef __EMSCRIPTEN__
    if (sdl::web::touchKeyHeld(key)) return 1;
#endif
    return keyboardKeyDown(key);
}

std::string takePressedKey() {
    std::string name;
    name.swap(sdl::pressedKey);
    return name;
}

std::string takePressedPadButton() { return takePadButtonPressed(); }

std::string takeDroppedFile() {
    std::string path;
    path.swap(sdl::droppedPath);
    return path;
}

// Web hook: the page shows the message in place of a box.
void showError(const char* title, const char* message) {
    std::fprintf(stderr, "%s: %s\n", title, message);
    std::fflush(stderr);
#ifdef __EMSCRIPTEN__
    sdl::web::showMessage(message);
#else
    // Fails at once where there is no display.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, message, nullptr);
#endif
}

}  // namespace platform
