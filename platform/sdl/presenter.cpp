// Shows the 640 x 480 RGB565 back buffer in the window: a streaming texture
// in a pixel format the renderer takes as it is, scaled with nearest
// neighbours, the aspect kept and the rest of the window black.
#include <SDL_opengl.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "platform/core.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"

namespace platform::sdl {
namespace {

struct Presenter {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
};

Presenter presenter;
// Every RGB565 value in the texture's format, when that is a 32-bit one.
Uint32 wideColours[65536];

// OpenGL drivers that draw on the CPU: presenting through them costs far
// more than SDL's own software renderer.
bool isSoftwareOpenGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) {
        return false;
    }
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = getString != nullptr ? getString(GL_RENDERER) : nullptr;
    if (name == nullptr) {
        return false;
    }
    const char* text = reinterpret_cast<const char*>(name);
    constexpr const char* SoftwareNames[] = {"llvmpipe", "softpipe", "swrast", "software", "GDI Generic"};
    for (const char* software : SoftwareNames) {
        if (SDL_strcasestr(text, software) != nullptr) {
            return true;
        }
    }
    return false;
}

// Vertical blank waits only where the display reports a refresh rate;
// elsewhere (a virtual X server) the game's own pacing keeps time.
Uint32 vsyncFlag(SDL_Window* window) {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        return SDL_RENDERER_PRESENTVSYNC;
    }
    return 0;
}

// The accelerated renderer where there is a graphics card; SDL's software
// renderer writing straight into the window's own frame buffer where there
// is none.
SDL_Renderer* createRenderer(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsyncFlag(window));
    if (renderer != nullptr && !isSoftwareOpenGl(renderer)) {
        return renderer;
    }
    if (renderer != nullptr) {
        SDL_DestroyRenderer(renderer);
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

bool isWideRgb(Uint32 format) {
    return SDL_BYTESPERPIXEL(format) == 4 && SDL_ISPIXELFORMAT_PACKED(format) &&
           !SDL_ISPIXELFORMAT_FOURCC(format) && SDL_PIXELLAYOUT(format) == SDL_PACKEDLAYOUT_8888;
}

bool isTextureFormat(Uint32 format) { return format == SDL_PIXELFORMAT_RGB565 || isWideRgb(format); }

// The format the renderer draws from without converting: for SDL's
// software renderer the window's own (the picture is copied straight into
// the window), for the others RGB565 where they take it, else the window's
// format, else their first 32-bit RGB format.
Uint32 chooseTextureFormat(SDL_Renderer* renderer, SDL_Window* window) {
    const Uint32 windowFormat = SDL_GetWindowPixelFormat(window);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
        return isTextureFormat(windowFormat) ? windowFormat : Uint32{SDL_PIXELFORMAT_RGB888};
    }
    const Uint32* listed = info.texture_formats;
    const Uint32* end = listed + info.num_texture_formats;
    for (Uint32 wanted : {Uint32{SDL_PIXELFORMAT_RGB565}, windowFormat}) {
        if (isTextureFormat(wanted) && std::find(listed, end, wanted) != end) {
            return wanted;
        }
    }
    const Uint32* wide = std::find_if(listed, end, isWideRgb);
    return wide != end ? *wide : Uint32{SDL_PIXELFORMAT_ARGB8888};
}

// Fills wideColours for the format, the 5 and 6 bits of each widened to 8.
bool makeWideColours(Uint32 format) {
    SDL_PixelFormat* layout = SDL_AllocFormat(format);
    if (layout == nullptr) {
        return false;
    }
    for (Uint32 value = 0; value < 65536; ++value) {
        const Uint32 red = (value >> 11) & 31;
        const Uint32 green = (value >> 5) & 63;
        const Uint32 blue = value & 31;
        wideColours[value] = SDL_MapRGB(layout, static_cast<Uint8>(red << 3 | red >> 2),
                                        static_cast<Uint8>(green << 2 | green >> 4),
                                        static_cast<Uint8>(blue << 3 | blue >> 2));
    }
    SDL_FreeFormat(layout);
    return true;
}

void copyBackBuffer(void* pixels, int pitch) {
    const uint16_t* source = core::backBuffer();
    auto* target = static_cast<uint8_t*>(pixels);
    for (int y = 0; y < core::ScreenHeight; ++y, source += core::ScreenWidth, target += pitch) {
        if (presenter.format == SDL_PIXELFORMAT_RGB565) {
            std::memcpy(target, source, core::ScreenWidth * sizeof(uint16_t));
            continue;
        }
        auto* row = reinterpret_cast<Uint32*>(target);
        for (int x = 0; x < core::ScreenWidth; ++x) {
            row[x] = wideColours[source[x]];
        }
    }
}

// The largest whole multiple of 640 x 480 that fits the window, centred;
// a window too small for that gets the largest picture of the same aspect.
SDL_Rect pictureArea(SDL_Renderer* renderer) {
    int width = core::ScreenWidth;
    int height = core::ScreenHeight;
    SDL_GetRendererOutputSize(renderer, &width, &height);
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

}  // namespace

bool openPresenter(SDL_Window* window) {
    presenter.renderer = createRenderer(window);
    if (presenter.renderer == nullptr) {
        return false;
    }
    presenter.format = chooseTextureFormat(presenter.renderer, window);
    presenter.texture = SDL_CreateTexture(presenter.renderer, presenter.format, SDL_TEXTUREACCESS_STREAMING,
                                          core::ScreenWidth, core::ScreenHeight);
    if (presenter.texture == nullptr ||
        (presenter.format != SDL_PIXELFORMAT_RGB565 && !makeWideColours(presenter.format))) {
        closePresenter();
        return false;
    }
    SDL_SetTextureScaleMode(presenter.texture, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(presenter.texture, SDL_BLENDMODE_NONE);
    return true;
}

void closePresenter() {
    if (presenter.texture != nullptr) {
        SDL_DestroyTexture(presenter.texture);
    }
    if (presenter.renderer != nullptr) {
        SDL_DestroyRenderer(presenter.renderer);
    }
    presenter = Presenter{};
}

const char* presenterName() {
    SDL_RendererInfo info;
    if (presenter.renderer == nullptr || SDL_GetRendererInfo(presenter.renderer, &info) != 0) {
        return "";
    }
    return info.name;
}

}  // namespace platform::sdl

namespace platform {

using namespace platform::sdl;

void flipScreen() {
    if (presenter.texture == nullptr) {
        return;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(presenter.texture, nullptr, &pixels, &pitch) == 0) {
        copyBackBuffer(pixels, pitch);
        SDL_UnlockTexture(presenter.texture);
    }
    const SDL_Rect area = pictureArea(presenter.renderer);
    SDL_SetRenderDrawColor(presenter.renderer, 0, 0, 0, 255);
    SDL_RenderClear(presenter.renderer);
    SDL_RenderCopy(presenter.renderer, presenter.texture, nullptr, &area);
    SDL_RenderPresent(presenter.renderer);
    advanceSilentSounds();
}

}  // namespace platform
