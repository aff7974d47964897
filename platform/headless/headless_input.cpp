// Scripted input and window: the pad bits or their source, held keys, and a
// close that processMessages reports.
#include <cstdio>
#include "platform/headless/headless_state.h"

#include "platform/platform.h"

void headless::setPad(int bits) { internal::state().padBits = bits; }

// The context is only stored and handed back on each readPad, so it must stay valid as long as the
// source is set.
void headless::setPadSource(int (*source)(void* context), void* context) {
    internal::state().padSource = source;
    internal::state().padContext = context;
}

// Keys outside 0..255 are never held.
void headless::setKey(int key, bool held) {
    if (key >= 0 && key < internal::KeyCount) internal::state().keys[key] = held;
}

void headless::setMouse(int x, int y, int buttons) {
    internal::state().mouse = platform::MouseState{x, y, buttons};
}

platform::MouseState platform::readMouse() { return headless::internal::state().mouse; }

void headless::closeWindow() { internal::state().windowClosed = true; }

// A source hides padBits without changing them: once it is set to null, the bits last given to
// setPad count again.
int platform::readPad() {
    const headless::internal::State& current = headless::internal::state();
    return current.padSource ? current.padSource(current.padContext) : current.padBits;
}

// The game and the tests share one source slot, so a source set here replaces a test's own, and
// null clears either.
void platform::setPadSource(int (*source)(void* context), void* context) {
    headless::setPadSource(source, context);
}

std::string platform::takeDroppedFile() { return std::string(); }

void platform::showError(const char* title, const char* message) {
    std::fprintf(stderr, "%s: %s\n", title, message);
    std::fflush(stderr);
}

int platform::keyDown(int key) {
    if (key < 0 || key >= headless::internal::KeyCount) return 0;
    return headless::internal::state().keys[key] ? 1 : 0;
}

// Reading does not clear the flag: once closed, the window stays closed until reset() replaces the
// state.
int platform::processMessages() { return headless::internal::state().windowClosed ? -1 : 0; }

// One name is held, not a queue: a second press before it is taken replaces the first. name must
// not be null.
void headless::pressKey(const char* name) { internal::state().pressedKey = name; }

void headless::pressPadButton(const char* name) { internal::state().pressedPadButton = name; }

// The swap leaves the stored name empty, so one press is reported once and the next call gives "".
std::string platform::takePressedKey() {
    std::string name;
    name.swap(headless::internal::state().pressedKey);
    return name;
}

std::string platform::takePressedPadButton() {
    std::string name;
    name.swap(headless::internal::state().pressedPadButton);
    return name;
}

// The headless backend's keys are scripted by what they do (headless::setKey,
// setPad): a binding is only noted, for tests to read back.
bool platform::bindKeys(int action, const char* first, const char* second) {
    // The action indexes the six rows of boundKeys, so one outside BindUp..BindPause is refused
    // before anything is written.
    if (action < platform::BindUp || action > platform::BindPause) return false;
    // A reference to the stored pair, so the assignments below change the state itself. Null is
    // turned into "" because a std::string cannot be assigned from it.
    std::string(&keys)[2] = headless::internal::state().boundKeys[action];
    keys[0] = first != nullptr ? first : "";
    keys[1] = second != nullptr ? second : "";
    return true;
}

// No name is looked up here, so even an unknown button name is noted and the result is true.
bool platform::bindPadButtons(const char* start, const char* pause) {
    std::string(&buttons)[2] = headless::internal::state().boundPadButtons;
    buttons[0] = start != nullptr ? start : "";
    buttons[1] = pause != nullptr ? pause : "";
    return true;
}

// Takes the same actions as bindKeys, 0 to 5; anything outside gives "", just like a key not bound
// yet.
std::string headless::boundKey(int action, int slot) {
    if (action < 0 || action > 5 || slot < 0 || slot > 1) return std::string();
    return internal::state().boundKeys[action][slot];
}

std::string headless::boundPadButton(int which) {
    if (which < 0 || which > 1) return std::string();
    return internal::state().boundPadButtons[which];
}
