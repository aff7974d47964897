// The entry point of both programs on Linux. VESK_WINDOW_MODE is set per
// program: 1 windowed, 0 full screen.
#include "game/game_flow.h"
#include "game/program_icon_png.h"
#include "platform/program_icon.h"

int main() {
    platform::setProgramIcon(programIconPng, static_cast<int>(sizeof programIconPng));
    return runGame(VESK_WINDOW_MODE);
}
