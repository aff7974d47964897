// A fixture that starts the SDL backend on SDL's dummy video driver (no
// display needed), with the audio driver each test asks for.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"

namespace sdl_test {

class DummyVideo : public ::testing::Test {
protected:
    void SetUp() override { startOn("dummy"); }
    void TearDown() override { platform::endLibrary(); }

    // Starts the library; audioDriver "none" leaves it with no device.
    void startOn(const char* audioDriver) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", audioDriver, 1);
        platform::setWindowTitle("Vesk Mirel");
        platform::setScreenMode(640, 480, 16, 60);
        platform::setWindowMode(1);
        ASSERT_EQ(platform::startLibrary(), 0);
    }

    static void pushEvent(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }

    static void pushKey(SDL_Scancode key, bool down, Uint16 modifiers = KMOD_NONE) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.windowID = SDL_GetWindowID(platform::sdl::window());
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = key;
        event.key.keysym.sym = SDL_GetKeyFromScancode(key);
        event.key.keysym.mod = modifiers;
        pushEvent(event);
    }

    static void pushWindowEvent(SDL_WindowEventID what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(platform::sdl::window());
        event.window.event = static_cast<Uint8>(what);
        pushEvent(event);
    }
};

}  // namespace sdl_test
