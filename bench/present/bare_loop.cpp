// vesk_bare_loop: the floor the game's presenting is held against. A bare
// SDL2 program that only presents: every 16 ms it fills a 640 x 480 RGB565
// streaming texture and shows it through SDL's software renderer straight
// into the window (no OpenGL), scaled by whole steps and centred as the
// game's picture is. It runs until the window is closed, Escape is pressed
// or it gets SIGTERM.
#include <SDL.h>

#include <cstdint>

namespace {

constexpr int Width = 640;
constexpr int Height = 480;
constexpr Uint32 FrameMs = 16;

// A picture that changes every frame: colour bands that move down a row.
void fillPicture(uint8_t* pixels, int pitch, int frame) {
    for (int y = 0; y < Height; ++y) {
        const auto colour = static_cast<uint16_t>(((y + frame) / 8 % 32) * 0x0841 + 0x1000);
        auto* row = reinterpret_cast<uint16_t*>(pixels + y * pitch);
        for (int x = 0; x < Width; ++x) row[x] = colour;
    }
}

SDL_Rect pictureArea(SDL_Renderer* renderer) {
    int width = Width;
    int height = Height;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    const int scale = SDL_max(1, SDL_min(width / Width, height / Height));
    return {(width - Width * scale) / 2, (height - Height * scale) / 2, Width * scale,
            Height * scale};
}

bool quitAsked() {
    SDL_Event event;
    while (SDL_PollEvent(&event) == 1) {
        if (event.type == SDL_QUIT ||
            (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE))
            return true;
    }
    return false;
}

}  // namespace

int main(int, char**) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        SDL_Log("vesk_bare_loop: %s", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("Bare loop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Width, Height,
                         SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565,
                                                        SDL_TEXTUREACCESS_STREAMING, Width, Height)
                                    : nullptr;
    if (texture == nullptr) {
        SDL_Log("vesk_bare_loop: %s", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    for (int frame = 0; !quitAsked(); ++frame) {
        const Uint32 start = SDL_GetTicks();
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
            fillPicture(static_cast<uint8_t*>(pixels), pitch, frame);
            SDL_UnlockTexture(texture);
        }
        const SDL_Rect area = pictureArea(renderer);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, &area);
        SDL_RenderPresent(renderer);
        const Uint32 elapsed = SDL_GetTicks() - start;
        if (elapsed < FrameMs) SDL_Delay(FrameMs - elapsed);
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
