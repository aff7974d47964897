// Presenting through SDL's accelerated renderer: the back buffer goes into a
// streaming texture in a format the renderer takes as it is, and the
// graphics device scales it with nearest neighbours.
#include <SDL_opengl.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "platform/core.h"
#include "platform/sdl/presenting.h"
#include "platform/sdl/scaled_copy.h"

namespace platform::sdl {
namespace {

// Keeps one renderer and one streaming texture, core::ScreenWidth by core::ScreenHeight, in a
// single object that the open, close, name and present functions share. Opening makes the
// renderer, may turn it down, picks a format and then makes the texture; a failure on the way
// closes whatever was made. Each present converts the back buffer into the locked texture and lets
// the renderer scale it over a black background. presentThroughTexture does not check the
// pointers, so a successful openTexturePresenter has to come first.
struct TexturePresenter {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    WideLayout wide;
};

TexturePresenter presenter;

// OpenGL drivers that draw on the CPU: presenting through them costs far
// more than writing into the window's frame buffer.
bool isCpuOpenGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // Six characters are compared, so "opengles2" matches as well as "opengl". For other
    // renderers, such as Direct3D, OpenGL is not asked at all.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) {
        return false;
    }
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    // glGetString needs a current OpenGL context, so this can be asked only once the renderer
    // exists.
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = getString != nullptr ? getString(GL_RENDERER) : nullptr;
    if (name == nullptr) {
        return false;
    }
    const char* text = reinterpret_cast<const char*>(name);
    constexpr const char* CpuNames[] = {"llvmpipe", "softpipe", "swrast", "software",
                                        "GDI Generic"};
    for (const char* cpu : CpuNames) {
        // The driver's text holds more than its name, as in "llvmpipe (LLVM ...)", so a part is
        // sought, whatever its case.
        if (SDL_strcasestr(text, cpu) != nullptr) {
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
    // SDL reports a refresh rate of 0 when it is unknown. The tests run in this order so that mode
    // is read only after it was filled.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        return SDL_RENDERER_PRESENTVSYNC;
    }
    return 0;
}

bool isTextureFormat(Uint32 format) {
    WideLayout layout;
    return format == SDL_PIXELFORMAT_RGB565 || wideLayoutOf(format, layout);
}

// RGB565 where the renderer takes it, else the window's format, else the
// renderer's first 32-bit RGB format.
Uint32 chooseTextureFormat(SDL_Renderer* renderer, SDL_Window* window) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) {
        return SDL_PIXELFORMAT_ARGB8888;
    }
    const Uint32* listed = info.texture_formats;
    const Uint32* end = listed + info.num_texture_formats;
    // For example, a window in RGB888 beside a renderer that lists only ARGB8888 matches neither
    // wish, and the search below decides.
    for (Uint32 wanted : {Uint32{SDL_PIXELFORMAT_RGB565}, SDL_GetWindowPixelFormat(window)}) {
        if (isTextureFormat(wanted) && std::find(listed, end, wanted) != end) {
            return wanted;
        }
    }
    WideLayout layout;
    const Uint32* wide = std::find_if(
        listed, end, [&layout](Uint32 format) { return wideLayoutOf(format, layout); });
    return wide != end ? *wide : Uint32{SDL_PIXELFORMAT_ARGB8888};
}

}  // namespace

bool openTexturePresenter(SDL_Window* window, bool refuseCpuOpenGl) {
    presenter.renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsyncFlag(window));
    // The CPU check runs only on a renderer that exists and only if the caller asked for it.
    // Closing destroys the refused renderer, so it does not stay attached to the window.
    if (presenter.renderer == nullptr || (refuseCpuOpenGl && isCpuOpenGl(presenter.renderer))) {
        closeTexturePresenter();
        return false;
    }
    presenter.format = chooseTextureFormat(presenter.renderer, window);
    presenter.texture =
        SDL_CreateTexture(presenter.renderer, presenter.format, SDL_TEXTUREACCESS_STREAMING,
                          core::ScreenWidth, core::ScreenHeight);
    // This test also fills presenter.wide. For RGB565 it is skipped, and presentThroughTexture
    // then never reads the layout.
    if (presenter.texture == nullptr || (presenter.format != SDL_PIXELFORMAT_RGB565 &&
                                         !wideLayoutOf(presenter.format, presenter.wide))) {
        closeTexturePresenter();
        return false;
    }
    SDL_SetTextureScaleMode(presenter.texture, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(presenter.texture, SDL_BLENDMODE_NONE);
    return true;
}

void closeTexturePresenter() {
    // The texture goes first, because SDL_DestroyRenderer frees the renderer's textures too.
    // Either pointer may be null, so a half-finished opening can be closed, and closing twice does
    // nothing more.
    if (presenter.texture != nullptr) {
        SDL_DestroyTexture(presenter.texture);
    }
    if (presenter.renderer != nullptr) {
        SDL_DestroyRenderer(presenter.renderer);
    }
    presenter = TexturePresenter{};
}

bool texturePresenterOpen() { return presenter.texture != nullptr; }

const char* textureRendererName() {
    SDL_RendererInfo info;
    if (presenter.renderer == nullptr || SDL_GetRendererInfo(presenter.renderer, &info) != 0) {
        return "";
    }
    return info.name;
}

void presentThroughTexture() {
    void* pixels = nullptr;
    int pitch = 0;
    // If the lock fails, the frame is still presented with what the texture held before.
    if (SDL_LockTexture(presenter.texture, nullptr, &pixels, &pitch) == 0) {
        if (presenter.format == SDL_PIXELFORMAT_RGB565) {
            copyScaled565(core::backBuffer(), core::ScreenHeight, pixels, pitch, 1);
        } else {
            copyScaledWide(core::backBuffer(), core::ScreenHeight, presenter.wide, pixels, pitch,
                           1);
        }
        SDL_UnlockTexture(presenter.texture);
    }
    // These values stand if the size query fails.
    int width = core::ScreenWidth;
    int height = core::ScreenHeight;
    SDL_GetRendererOutputSize(presenter.renderer, &width, &height);
    const SDL_Rect area = pictureArea(width, height);
    SDL_SetRenderDrawColor(presenter.renderer, 0, 0, 0, 255);
    SDL_RenderClear(presenter.renderer);
    SDL_RenderCopy(presenter.renderer, presenter.texture, nullptr, &area);
    SDL_RenderPresent(presenter.renderer);
}

}  // namespace platform::sdl
