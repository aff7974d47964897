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
    int refreshRate = 60;
    bool windowed = true;
    int scale = 1;  // whole steps of 640 x 480 in a window; 0 the largest that fits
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

#ifndef __EMSCRIPTEN__
// The largest whole step of the screen's size that the desktop's usable area
// of the window's display holds, at least 1.
int largestScale(SDL_Window* window) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window), &usable) != 0) return 1;
    return SDL_max(1, SDL_min(usable.w / core::ScreenWidth, usable.h / core::ScreenHeight));
}
#endif

bool isFullScreen(SDL_Window* window) {
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

// Web hook: in the browser the page sizes the canvas (web/page.js).
void applyWindowScale(SDL_Window* window) {
#ifndef __EMSCRIPTEN__
    if (isFullScreen(window)) return;
    const int largest = largestScale(window);
    const int steps = settings.scale == 0 ? largest : SDL_min(settings.scale, largest);
    SDL_SetWindowSize(window, core::ScreenWidth * steps, core::ScreenHeight * steps);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
#else
    (void)window;
#endif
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
    SDL_SetWindowFullscreen(gameWindow,
                            isFullScreen(gameWindow) ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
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

// The back buffer stays 640 x 480 whatever is asked; the size chooses the
// display mode in full screen, whose depth is 16 bits where the display has
// such a mode, else 32 (enterFullScreen), whatever depth is asked.
void setScreenMode(int width, int height, int /*colourBits*/, int refreshRate) {
    settings.width = width;
    settings.height = height;
    settings.refreshRate = refreshRate;
}

void setWindowMode(int windowed) { settings.windowed = windowed != 0; }

void setWindowScale(int scale) {
    settings.scale = SDL_max(0, scale);
    if (gameWindow != nullptr) applyWindowScale(gameWindow);
}

// Leaving full screen gives the window its scale again.
void setFullScreen(int on) {
    settings.windowed = on == 0;
    if (gameWindow == nullptr || isFullScreen(gameWindow) == (on != 0)) return;
    if (on != 0) {
        enterFullScreen(gameWindow);
    } else {
        SDL_SetWindowFullscreen(gameWindow, 0);
        applyWindowScale(gameWindow);
    }
}

int fullScreen() {
    if (gameWindow == nullptr) return settings.windowed ? 0 : 1;
    return isFullScreen(gameWindow) ? 1 : 0;
}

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
    } else if (settings.scale != 1) {
        applyWindowScale(gameWindow);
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
