// The mouse on SDL, taken back from the window's points to the pixels of the
// 640 x 480 picture wherever and however large presenting puts it.
#include "platform/core.h"
#include "platform/platform.h"
#include "platform/sdl/presenting.h"
#include "platform/sdl/sdl_backend.h"

namespace platform {

MouseState readMouse() {
    SDL_Window* shown = sdl::window();
    if (shown == nullptr || SDL_GetMouseFocus() != shown) return MouseState{-1, -1, 0};
    int x = 0;
    int y = 0;
    const Uint32 held = SDL_GetMouseState(&x, &y);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(shown, &width, &height);
    const SDL_Rect area = sdl::pictureArea(width, height);
    int buttons = 0;
    if (held & SDL_BUTTON(SDL_BUTTON_LEFT)) buttons |= MouseLeft;
    if (held & SDL_BUTTON(SDL_BUTTON_RIGHT)) buttons |= MouseRight;
    if (area.w <= 0 || area.h <= 0 || x < area.x || y < area.y || x >= area.x + area.w ||
        y >= area.y + area.h) {
        return MouseState{-1, -1, buttons};
    }
    return MouseState{(x - area.x) * core::ScreenWidth / area.w,
                      (y - area.y) * core::ScreenHeight / area.h, buttons};
}

}  // namespace platform
