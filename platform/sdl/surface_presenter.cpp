// Presenting into the window's own frame buffer (SDL's window surface; on
// X11 a shared-memory image the server copies from). The back buffer is
// widened to the window's format and multiplied by the whole scale in one
// pass, and only the picture's rectangle is sent, except when the window's
// surface is new (first frame, a new size) or was uncovered: then the black
// around the picture goes too. Pixel formats other than 16-bit RGB565 and
// 32-bit RGB, and windows smaller than the picture, are left to SDL's blit.
#include <cstdint>

#include "platform/core.h"
#include "platform/sdl/presenting.h"
#include "platform/sdl/scaled_copy.h"

namespace platform::sdl {
namespace {

struct SurfacePresenter {
    SDL_Window* window = nullptr;
    SDL_Surface* backBuffer = nullptr;  // the back buffer seen as an SDL surface
    SDL_Surface* surface = nullptr;     // the window's surface drawn on last
    int width = 0;
    int height = 0;
    bool wide = false;  // the surface takes 32-bit RGB, laid out as `layout`
    WideLayout layout;
    bool redrawWhole = true;
};

SurfacePresenter presenter;

// A surface SDL made afresh holds nothing yet.
void noteSurface(SDL_Surface* surface) {
    if (surface == presenter.surface && surface->w == presenter.width && surface->h == presenter.height) {
        return;
    }
    presenter.surface = surface;
    presenter.width = surface->w;
    presenter.height = surface->h;
    presenter.wide = wideLayoutOf(surface->format->format, presenter.layout);
    presenter.redrawWhole = true;
}

void writePicture(SDL_Surface* surface, SDL_Rect area) {
    const int scale = area.w / core::ScreenWidth;
    const bool narrow = surface->format->format == SDL_PIXELFORMAT_RGB565;
    if (scale == 0 || (!presenter.wide && !narrow)) {
        SDL_BlitScaled(presenter.backBuffer, nullptr, surface, &area);
        return;
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        return;
    }
    auto* topLeft = static_cast<uint8_t*>(surface->pixels) + area.y * surface->pitch +
                    area.x * surface->format->BytesPerPixel;
    if (presenter.wide) {
        copyScaledWide(core::backBuffer(), presenter.layout, topLeft, surface->pitch, scale);
    } else {
        copyScaled565(core::backBuffer(), topLeft, surface->pitch, scale);
    }
    if (SDL_MUSTLOCK(surface)) {
        SDL_UnlockSurface(surface);
    }
}

}  // namespace

// Without this hint SDL may back the window's surface with a texture of an
// accelerated renderer, loading OpenGL after all.
bool openSurfacePresenter(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    presenter.backBuffer = SDL_CreateRGBSurfaceWithFormatFrom(core::backBuffer(), core::ScreenWidth,
                                                              core::ScreenHeight, 16, core::ScreenWidth * 2,
                                                              SDL_PIXELFORMAT_RGB565);
    if (presenter.backBuffer == nullptr || SDL_GetWindowSurface(window) == nullptr) {
        closeSurfacePresenter();
        return false;
    }
    presenter.window = window;
    return true;
}

void closeSurfacePresenter() {
    if (presenter.backBuffer != nullptr) {
        SDL_FreeSurface(presenter.backBuffer);
    }
    presenter = SurfacePresenter{};
}

bool surfacePresenterOpen() { return presenter.window != nullptr; }

void redrawSurfaceWhole() { presenter.redrawWhole = true; }

void presentOnSurface() {
    SDL_Surface* surface = SDL_GetWindowSurface(presenter.window);
    if (surface == nullptr) {
        return;
    }
    noteSurface(surface);
    const SDL_Rect area = pictureArea(surface->w, surface->h);
    if (presenter.redrawWhole) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    }
    writePicture(surface, area);
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    SDL_UpdateWindowSurfaceRects(presenter.window, presenter.redrawWhole ? &whole : &area, 1);
    presenter.redrawWhole = false;
}

}  // namespace platform::sdl
