// Presenting into the window's own frame buffer (SDL's window surface; on
// X11 a shared-memory image the server copies from). The rows of the back
// buffer that changed since the last flip are widened to the window's format
// and multiplied by the whole scale in one pass, and only the band of rows
// from the first changed to the last is sent; a flip that changed nothing
// sends nothing. When the window's surface is new (first frame, a new size)
// or the window was uncovered, everything is drawn and sent, the black
// around the picture too. Pixel formats other than 16-bit RGB565 and 32-bit
// RGB, and windows smaller than the picture, are left to SDL's blit.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/core.h"
#include "platform/sdl/presenting.h"
#include "platform/sdl/scaled_copy.h"

namespace platform::sdl {
namespace {

constexpr int Width = core::ScreenWidth;
constexpr int Height = core::ScreenHeight;

struct SurfacePresenter {
    SDL_Window* window = nullptr;
    SDL_Surface* backBuffer = nullptr;  // the back buffer seen as an SDL surface
    SDL_Surface* surface = nullptr;     // the window's surface drawn on last
    void* pixels = nullptr;             // and its pixels
    int width = 0;
    int height = 0;
    bool wide = false;  // the surface takes 32-bit RGB, laid out as `layout`
    WideLayout layout;
    bool redrawWhole = true;
};

SurfacePresenter presenter;
// The picture as the window's surface holds it, to tell the rows that changed.
uint16_t shown[Width * Height];

// Rows first .. end - 1 of the picture.
struct RowBand {
    int first;
    int end;
};

// A surface SDL made afresh holds nothing yet.
void noteSurface(SDL_Surface* surface) {
    if (surface == presenter.surface && surface->pixels == presenter.pixels &&
        surface->w == presenter.width && surface->h == presenter.height) {
        return;
    }
    presenter.surface = surface;
    presenter.pixels = surface->pixels;
    presenter.width = surface->w;
    presenter.height = surface->h;
    presenter.wide = wideLayoutOf(surface->format->format, presenter.layout);
    presenter.redrawWhole = true;
}

bool rowChanged(int y) {
    return presenter.redrawWhole || std::memcmp(core::backBuffer() + y * Width, shown + y * Width,
                                                Width * sizeof(uint16_t)) != 0;
}

void writeRows(SDL_Surface* surface, SDL_Rect area, int scale, RowBand rows) {
    const uint16_t* source = core::backBuffer() + rows.first * Width;
    auto* target = static_cast<uint8_t*>(surface->pixels) +
                   (area.y + rows.first * scale) * surface->pitch +
                   area.x * surface->format->BytesPerPixel;
    const int count = rows.end - rows.first;
    if (presenter.wide) {
        copyScaledWide(source, count, presenter.layout, target, surface->pitch, scale);
    } else {
        copyScaled565(source, count, target, surface->pitch, scale);
    }
    std::memcpy(shown + rows.first * Width, source,
                static_cast<size_t>(count) * Width * sizeof(uint16_t));
}

// Writes every run of changed rows; the band from the first to the last of
// them (empty when none changed).
RowBand writeChangedRows(SDL_Surface* surface, SDL_Rect area, int scale) {
    RowBand band{Height, 0};
    for (int y = 0; y < Height;) {
        if (!rowChanged(y)) {
            ++y;
            continue;
        }
        RowBand run{y, y + 1};
        while (run.end < Height && rowChanged(run.end)) {
            ++run.end;
        }
        writeRows(surface, area, scale, run);
        band = {std::min(band.first, run.first), run.end};
        y = run.end;
    }
    return band;
}

// Black around the picture area: the bands above and below it, and beside it.
void fillAround(SDL_Surface* surface, SDL_Rect area) {
    const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
    const SDL_Rect around[] = {{0, 0, surface->w, area.y},
                               {0, area.y + area.h, surface->w, surface->h - area.y - area.h},
                               {0, area.y, area.x, area.h},
                               {area.x + area.w, area.y, surface->w - area.x - area.w, area.h}};
    SDL_FillRects(surface, around, 4, black);
}

// Writes the picture into the surface; the part of the picture area to send.
SDL_Rect writePicture(SDL_Surface* surface, SDL_Rect area) {
    const int scale = area.w / Width;
    if (scale == 0 || (!presenter.wide && surface->format->format != SDL_PIXELFORMAT_RGB565)) {
        SDL_BlitScaled(presenter.backBuffer, nullptr, surface, &area);
        return area;
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        return SDL_Rect{};
    }
    const RowBand band = writeChangedRows(surface, area, scale);
    if (SDL_MUSTLOCK(surface)) {
        SDL_UnlockSurface(surface);
    }
    if (band.first >= band.end) {
        return SDL_Rect{};
    }
    return {area.x, area.y + band.first * scale, area.w, (band.end - band.first) * scale};
}

}  // namespace

// Without this hint SDL may back the window's surface with a texture of an
// accelerated renderer, loading OpenGL after all.
bool openSurfacePresenter(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    presenter.backBuffer = SDL_CreateRGBSurfaceWithFormatFrom(
        core::backBuffer(), Width, Height, 16, Width * sizeof(uint16_t), SDL_PIXELFORMAT_RGB565);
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
        fillAround(surface, area);
    }
    SDL_Rect sent = writePicture(surface, area);
    if (presenter.redrawWhole) {
        sent = {0, 0, surface->w, surface->h};
    }
    if (sent.w > 0 && sent.h > 0) {
        SDL_UpdateWindowSurfaceRects(presenter.window, &sent, 1);
    }
    presenter.redrawWhole = false;
}

}  // namespace platform::sdl
