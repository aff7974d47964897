// The window's messages on SDL, the clock (game_clock.cpp) and waiting. While the window is
// inactive (focus lost, minimised or hidden, as a browser tab in the
// background is) the game stands still inside these operations with its
// sounds paused, until the window is active again or closed. The window
// starts active: some drivers never report focus.
#include "platform/platform.h"
#include "platform/sdl/key_table.h"
#include "platform/sdl/sdl_backend.h"

namespace platform::sdl {
namespace {

// Shorter waits only sleep; longer ones handle messages meanwhile.
constexpr int ShortestWaitWithMessages = 5;

struct WindowState {
    bool closed = false;
    bool focused = true;
    bool minimised = false;
    bool hidden = false;
};

WindowState state;

bool isActive() { return state.focused && !state.minimised && !state.hidden; }

void noteWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
        state.closed = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        state.focused = false;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        state.focused = true;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        state.minimised = true;
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        presenterExposed();
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        state.minimised = false;
        break;
    case SDL_WINDOWEVENT_HIDDEN:
        state.hidden = true;
        break;
    case SDL_WINDOWEVENT_SHOWN:
        state.hidden = false;
        break;
    default:
        break;
    }
}

// Web hook: a browser lets only the page's own key handler ask for full
// screen, so there the page switches on Alt+Enter itself (web/page.js).
bool isFullScreenToggle(const SDL_KeyboardEvent& key) {
#ifdef __EMSCRIPTEN__
    static_cast<void>(key);
    return false;
#else
    return key.keysym.sym == FullScreenKey && (key.keysym.mod & KMOD_ALT) != 0 && key.repeat == 0;
#endif
}

void handleEvent(const SDL_Event& event) {
    noteInputEvent(event);
    if (event.type == SDL_QUIT) {
        state.closed = true;
    } else if (event.type == SDL_WINDOWEVENT) {
        noteWindowEvent(event.window);
    } else if (event.type == SDL_KEYDOWN && isFullScreenToggle(event.key)) {
        toggleFullScreen();
    }
}

void waitUntilActive() {
    pauseAudio(true);
    SDL_Event event;
    while (!state.closed && !isActive() && SDL_WaitEvent(&event) == 1) {
        handleEvent(event);
    }
    pauseAudio(false);
}

void handleMessages() {
    SDL_Event event;
    while (SDL_PollEvent(&event) == 1) {
        handleEvent(event);
    }
    if (!state.closed && !isActive()) {
        waitUntilActive();
    }
    advanceSilentSounds();
}

}  // namespace

void resetMessages() { state = WindowState{}; }

}  // namespace platform::sdl

namespace platform {

using namespace platform::sdl;

int processMessages() {
    handleMessages();
    // A file dropped on the window ends the run, as a quit does: the program
    // then takes it (takeDroppedFile) and shows it.
    return state.closed || fileDropped() ? -1 : 0;
}

int milliseconds() { return static_cast<int>(gameTicks()); }

// A wait ends early once the window is closed: the caller's quit check then
// follows without delay. On a clock of rate 0 it handles the messages and
// moves the clock on at once; faster clocks sleep the shorter real time.
void wait(int ms) {
    const int rate = clockRate();
    if (rate == 0) {
        handleMessages();
        advanceStoppedClock(ms);
        advanceSilentSounds();
        return;
    }
    if (ms / rate < ShortestWaitWithMessages) {
        SDL_Delay(static_cast<Uint32>(SDL_max(ms / rate, 0)));
        advanceSilentSounds();
        return;
    }
    const Uint64 deadline = gameTicks() + static_cast<Uint64>(ms);
    for (;;) {
        handleMessages();
        const Uint64 now = gameTicks();
        if (state.closed || now >= deadline) {
            return;
        }
        const Uint64 realLeft = (deadline - now + static_cast<Uint64>(rate) - 1) / rate;
#ifdef __EMSCRIPTEN__
        // Web hook: one browser timer for the rest (SDL's event wait polls
        // in 1 ms sleeps, which browsers stretch to 4 ms); the page's events
        // queue up meanwhile.
        SDL_Delay(static_cast<Uint32>(realLeft));
#else
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, static_cast<int>(realLeft)) == 1) {
            handleEvent(event);
        }
#endif
    }
}

}  // namespace platform
