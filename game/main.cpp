#include "game/game_flow.h"
#include "game/program_icon_png.h"
#include "platform/sdl/program_icon.h"

int main() {
    platform::sdl::setProgramIcon(programIconPng, static_cast<int>(sizeof programIconPng));
    return runGame(VESK_WINDOW_MODE);
}
