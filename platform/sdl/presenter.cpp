// Shows the 640 x 480 RGB565 back buffer in the window, scaled by whole steps
// with the aspect kept and the rest of the window black. The way is chosen
// before any OpenGL library is loaded: where the machine has a graphics
// device, SDL's accelerated renderer; where it has none (or that renderer
// turns out to be OpenGL drawn on the CPU), the window's own frame buffer,
// written on the CPU, which costs far less than OpenGL emulated in software.
// SDL_RENDER_DRIVER names a renderer to use whatever the machine has;
// "software" names the window's frame buffer.
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/common/flip_overlay.h"
#include "platform/core.h"
#include "platform/platform.h"
#include "platform/sdl/presenting.h"
#include "platform/sdl/sdl_backend.h"
#ifdef __EMSCRIPTEN__
#include "platform/sdl/web_page.h"
#endif

namespace platform::sdl {
namespace {

// A cheap sign, read without loading any graphics library: on Linux a DRM
// render node, or the device of NVIDIA's own driver. Other systems always
// have one behind their accelerated renderer.
bool hasGraphicsDevice() {
#if defined(__linux__)
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        if (entry.path().filename().string().rfind("renderD", 0) == 0) {
            return true;
        }
    }
    return std::filesystem::exists("/dev/nvidiactl", error);
#else
    return true;
#endif
}

const char* askedRenderer() {
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return asked != nullptr && asked[0] != '\0' ? asked : nullptr;
}

}  // namespace

SDL_Rect pictureArea(int width, int height) {
    const int scale = SDL_min(width / core::ScreenWidth, height / core::ScreenHeight);
    SDL_Rect area{0, 0, core::ScreenWidth * scale, core::ScreenHeight * scale};
    if (scale == 0) {
        const bool wide = int64_t{width} * core::ScreenHeight > int64_t{height} * core::ScreenWidth;
        area.w = wide ? height * core::ScreenWidth / core::ScreenHeight : width;
        area.h = wide ? height : width * core::ScreenHeight / core::ScreenWidth;
    }
    area.x = (width - area.w) / 2;
    area.y = (height - area.h) / 2;
    return area;
}

bool openPresenter(SDL_Window* window) {
    const char* asked = askedRenderer();
    const bool software =
        asked != nullptr ? SDL_strcasecmp(asked, "software") == 0 : !hasGraphicsDevice();
    if (!software && openTexturePresenter(window, asked == nullptr)) {
        return true;
    }
    return openSurfacePresenter(window);
}

void closePresenter() {
    closeTexturePresenter();
    closeSurfacePresenter();
}

const char* presenterName() {
    if (texturePresenterOpen()) {
        return textureRendererName();
    }
    return surfacePresenterOpen() ? "software" : "";
}

void presenterExposed() { redrawSurfaceWhole(); }

}  // namespace platform::sdl

namespace platform {

// At a faster clock only the pictures that are due are shown.
void flipScreen() {
    common::drawFlipOverlay();
    if (sdl::pictureDue()) {
        if (sdl::texturePresenterOpen()) {
            sdl::presentThroughTexture();
        } else if (sdl::surfacePresenterOpen()) {
            sdl::presentOnSurface();
        }
#ifdef __EMSCRIPTEN__
        // Web hook: the browser shows the canvas only once the game hands
        // control back; that happens at the display's next refresh.
        sdl::web::awaitDisplayRefresh();
#endif
    }
    sdl::advanceSilentSounds();
}

}  // namespace platform
