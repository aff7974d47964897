// The browser's entry point. The page calls it on the player's first click
// or key press, since browsers let sound start only after one. Holding
// Escape ends a run as on the desktop; the page then offers a new one, and
// the next run starts when the player asks.
#include <SDL.h>

#include "game/game_flow.h"
#include "platform/sdl/web_page.h"

int main() {
    // The picture goes to the page through a 2D canvas, the window's own
    // frame buffer: WebGL is missing, or emulated on the processor, on many
    // machines, and buys nothing for one 640 x 480 picture a frame.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    while (runGame(WindowModeWindowed) == 0) {
        platform::sdl::web::awaitNewRun();
    }
    platform::sdl::web::showStartFailure();
    return 1;
}
