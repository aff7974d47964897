// Start and end of the library on SDL: the window with its screen mode, and
// everything opened beside it.
#include <cstdio>

#include "platform/core.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"

namespace platform::sdl {
namespace {

struct WindowSettings {
    char title[256] = "";
    int width = core::ScreenWidth;
    int height = core::ScreenHeight;
    int colourBits = 16;
    int refreshRate = 60;
    bool windowed = true;
};

WindowSettings settings;
SDL_Window* gameWindow = nullptr;

// Web hook: in the browser the page scales the canvas (web/page.js); a
// resizable window would make SDL resize it to the page's layout.
#ifdef __EMSCRIPTEN__
constexpr Uint32 WindowFlags = 0;
#else
constexpr Uint32 WindowFlags = SDL_WINDOW_RESIZABLE;
#endif

bool isDisplayModeOfDepth(const SDL_DisplayMode& mode, int colourBits) {
    if (colourBits == 16) {
        return SDL_BITSPERPIXEL(mode.format) == 16;
    }
    return SDL_BYTESPERPIXEL(mode.format) == 4;  // 24 bits of colour in 32
}

// The display's mode of the wanted size and depth, preferring the wanted
// refresh rate; false when the display has none of that size and depth.
bool findDisplayMode(int colourBits, SDL_DisplayMode* found) {
    bool any = false;
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(0, i, &mode) != 0 || mode.w != settings.width ||
            mode.h != settings.height || !isDisplayModeOfDepth(mode, colourBits)) {
            continue;
        }
        if (!any || mode.refresh_rate == settings.refreshRate) {
            *found = mode;
            any = true;
        }
    }
    return any;
}

// Full screen in a display mode of the screen's size (16 bits, else 32);
// where the display has none (most flat panels, every Wayland desktop), the
// desktop's full screen, the picture scaled by whole steps and centred, as
// Alt+Enter gives.
void enterFullScreen(SDL_Window* window) {
    SDL_DisplayMode mode;
    if ((findDisplayMode(16, &mode) || findDisplayMode(32, &mode)) &&
        SDL_SetWindowDisplayMode(window, &mode) == 0 &&
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) == 0) {
        return;
    }
    // The window is laid over the display first: a window manager makes it
    // full screen on its own, and without one it covers the screen all the
    // same.
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &bounds) == 0) {
        SDL_SetWindowPosition(window, bounds.x, bounds.y);
        SDL_SetWindowSize(window, bounds.w, bounds.h);
    }
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// With no display reachable SDL falls back to drivers that show nothing;
// those are taken only when asked for by name (tests run on "dummy").
bool isDisplayReached() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    constexpr const char* InvisibleDrivers[] = {"offscreen", "dummy", "evdev"};
    for (const char* invisible : InvisibleDrivers) {
        if (driver != nullptr && SDL_strcmp(driver, invisible) == 0) {
            return asked != nullptr && SDL_strcasestr(asked, driver) != nullptr;
        }
    }
    return driver != nullptr;
}

int failStart(const char* what) {
    std::fprintf(stderr, "%s: %s: %s\n", settings.title[0] ? settings.title : "Vesk Mirel", what,
                 SDL_GetError());
    if (gameWindow != nullptr) {
        SDL_DestroyWindow(gameWindow);
        gameWindow = nullptr;
    }
    SDL_Quit();
    return -1;
}

}  // namespace

SDL_Window* window() { return gameWindow; }

void toggleFullScreen() {
    if (gameWindow == nullptr) {
        return;
    }
    const bool full = (SDL_GetWindowFlags(gameWindow) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(gameWindow, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace platform::sdl

namespace platform {

using namespace platform::sdl;

void setWindowTitle(const char* title) {
    SDL_strlcpy(settings.title, title != nullptr ? title : "", sizeof settings.title);
    if (gameWindow != nullptr) {
        SDL_SetWindowTitle(gameWindow, settings.title);
    }
}

// The back buffer stays 640 x 480 whatever is asked; the size and depth
// choose the display mode in full screen.
void setScreenMode(int width, int height, int colourBits, int refreshRate) {
    settings.width = width;
    settings.height = height;
    settings.colourBits = colourBits;
    settings.refreshRate = refreshRate;
}

void setWindowMode(int windowed) { settings.windowed = windowed != 0; }

int startLibrary() {
    if (gameWindow != nullptr) {
        return 0;
    }
    // The programs have entry points of their own rather than SDL's.
    SDL_SetMainReady();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return failStart("cannot start SDL");
    }
    if (!isDisplayReached()) {
        SDL_SetError("no display found");
        return failStart("cannot open the window");
    }
    gameWindow = SDL_CreateWindow(settings.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  core::ScreenWidth, core::ScreenHeight, WindowFlags);
    if (gameWindow == nullptr) {
        return failStart("cannot open the window");
    }
    SDL_SetWindowMinimumSize(gameWindow, core::ScreenWidth, core::ScreenHeight);
    showProgramIcon(gameWindow);
    if (!settings.windowed) {
        enterFullScreen(gameWindow);
    }
    if (!openPresenter(gameWindow)) {
        return failStart("cannot draw into the window");
    }
    resetMessages();
    openInput();
    openAudio();
    return 0;
}

void endLibrary() {
    if (gameWindow == nullptr) {
        return;
    }
    closeAudio();
    core::releaseAll();
    closeInput();
    closePresenter();
    SDL_DestroyWindow(gameWindow);
    gameWindow = nullptr;
    SDL_Quit();
}

}  // namespace platform
